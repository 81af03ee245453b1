pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qor

// "Submit Test": the five counts of the answer sheet, then "Cancel" and
// "Submit". A tap outside closes it.
Popup {
    id: dialog
    objectName: "objectiveConfirmation"
    property real unit: 1

    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    width: Math.min(420 * unit, parent ? parent.width - 48 : 420)
    modal: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    padding: 20 * unit
    background: Rectangle { radius: 12; color: AppTheme.white }
    onClosed: destroy()

    ColumnLayout {
        width: parent.width
        spacing: 10 * dialog.unit
        Text {
            text: "Submit Test"
            font.bold: true
            font.pixelSize: 18 * dialog.unit
        }
        Text {
            text: "Do you want to submit the test?"
            font.pixelSize: 15 * dialog.unit
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Repeater {
            model: TestProvider.confirmation
            RowLayout {
                id: line
                required property string label
                required property int count
                Layout.fillWidth: true
                Text { text: line.label; font.pixelSize: 15 * dialog.unit; Layout.fillWidth: true }
                Text {
                    objectName: "count:" + line.label
                    text: line.count
                    font.bold: true
                    font.pixelSize: 15 * dialog.unit
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 6 * dialog.unit
            spacing: 16
            ThemeButtonSmall {
                objectName: "cancelButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "Cancel"
                onClicked: dialog.close()
            }
            ThemeButtonSmall {
                objectName: "submitButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "Submit"
                onClicked: {
                    dialog.close()
                    TestProvider.submitObjectiveQuestions()
                }
            }
        }
    }
}
