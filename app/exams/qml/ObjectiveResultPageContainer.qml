import QtQuick
import Qor

// The result's content on a narrow window, scaled to the screen.
ResultPageBody {
    objectName: "ObjectiveResultPageContainer"
    unit: ScreenUtil.scale
    narrowLayout: true
}
