import QtQuick
import QtQuick.Controls
import Qor

// Plays the lesson from its beginning; shown once it is past its first second.
ToolButton {
    id: button
    objectName: "startOverButton"
    required property LessonTracker tracker
    visible: tracker !== null && tracker.canStartOver
    text: qsTr("Start over")
    Accessible.name: text
    onClicked: tracker.startOver()
}
