import QtQuick
import Qor

// The test page on a narrow window: the same page, sized to the screen.
ObjectiveTestPage {
    objectName: "ObjectiveTest"
    narrowLayout: true
}
