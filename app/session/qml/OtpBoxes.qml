pragma ComponentBehavior: Bound
import QtQuick
import Qor

// Six boxes for the six characters of the one-time password. The typed code is
// kept in `code` (the chooser's, so it survives a swap of layouts); typing the
// sixth character emits `completed`.
Item {
    id: entry
    objectName: "otpBoxes"
    property string code
    property real boxSize: 48
    signal completed()

    implicitWidth: row.implicitWidth
    implicitHeight: boxSize

    TextInput {
        id: input
        objectName: "otpInput"
        anchors.fill: parent
        opacity: 0
        text: entry.code
        maximumLength: AuthForms.otpLength
        inputMethodHints: Qt.ImhDigitsOnly
        cursorVisible: false
        focus: true
        onTextEdited: {
            entry.code = text
            if (AuthForms.codeComplete(text))
                entry.completed()
        }
    }

    Row {
        id: row
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: entry.boxSize / 4
        Repeater {
            model: AuthForms.otpLength
            Rectangle {
                id: box
                required property int index
                readonly property bool current: input.activeFocus && index === Math.min(entry.code.length, 5)
                width: entry.boxSize
                height: entry.boxSize
                radius: 6
                color: AppTheme.white
                border.width: current ? 2 : 1
                border.color: current ? AppTheme.brandGreen : AppTheme.fieldBorder
                Text {
                    id: digit
                    anchors.centerIn: parent
                    text: entry.code.charAt(box.index)
                    font.pixelSize: entry.boxSize * 0.45
                    font.bold: true
                    // Each character grows into its box as it appears.
                    onTextChanged: if (text.length > 0) appear.restart()
                    NumberAnimation on scale { id: appear; from: 0.3; to: 1; duration: 180; running: false }
                }
            }
        }
    }
    TapHandler { onTapped: input.forceActiveFocus() }
}
