import QtQuick
import Qor

// The live pages: classes or tests.
LayoutChooser {
    objectName: "ScreenTypeSideTabTest"
    required property int liveType

    narrow: "LiveIndex"
    wide: "SideTabsTestIndex"
    screenProperties: ({ liveType: liveType })
}
