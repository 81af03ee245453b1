import QtQuick
import Qor

// The test page on a wide window.
ObjectiveTestPage {
    objectName: "ObjectiveTestWEB"
    narrowLayout: false
}
