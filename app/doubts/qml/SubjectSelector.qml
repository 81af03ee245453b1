import QtQuick
import Qor

// The ask form's subject: a bordered box with the chosen subject's name, or
// "Select Subject", and a drop-down arrow. A tap asks for the subject sheet.
Rectangle {
    id: selector
    property real unit: 1
    signal tapped()

    objectName: "subjectSelector"
    height: 48 * selector.unit
    radius: 6
    border.color: AppTheme.fieldBorder
    Text {
        objectName: "subjectSelectorText"
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: DoubtsProvider.subjectName.length > 0 ? DoubtsProvider.subjectName : "Select Subject"
        font.pixelSize: 16 * selector.unit
        color: DoubtsProvider.subjectName.length > 0 ? AppTheme.black : AppTheme.hint
    }
    Text {
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: "\u25BE"
        font.pixelSize: 18
        color: AppTheme.hint
    }
    TapArea {
        label: DoubtsProvider.subjectName.length > 0 ? DoubtsProvider.subjectName : "Select Subject"
        Accessible.role: Accessible.ComboBox
        onTapped: selector.tapped()
    }
}
