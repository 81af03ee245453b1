import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qor

// The find field above the PDF: Enter goes to the next hit, Shift+Enter to the
// previous one; the text at its end says which hit is shown.
Rectangle {
    id: bar
    property alias text: field.text
    property string hitText
    signal next()
    signal previous()
    signal closed()

    function focusField() {
        field.forceActiveFocus()
        field.selectAll()
    }

    color: AppTheme.white
    implicitHeight: 52
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 4
        spacing: 4
        TextField {
            id: field
            objectName: "findField"
            Layout.fillWidth: true
            placeholderText: "Find in the document"
            selectByMouse: true
            Keys.onReturnPressed: (event) => (event.modifiers & Qt.ShiftModifier) ? bar.previous() : bar.next()
            Keys.onEnterPressed: (event) => (event.modifiers & Qt.ShiftModifier) ? bar.previous() : bar.next()
        }
        Text {
            objectName: "findHits"
            text: bar.hitText
            color: AppTheme.hint
            font.pixelSize: AppTheme.regularSize
        }
        ToolButton {
            objectName: "findPrevious"
            focusPolicy: Qt.NoFocus // typing goes on in the field
            text: "▲"
            enabled: bar.text.length > 0
            Accessible.name: "Previous hit"
            ToolTip.text: "Previous hit"
            ToolTip.visible: hovered || visualFocus
            onClicked: bar.previous()
        }
        ToolButton {
            objectName: "findNext"
            focusPolicy: Qt.NoFocus // typing goes on in the field
            text: "▼"
            enabled: bar.text.length > 0
            Accessible.name: "Next hit"
            ToolTip.text: "Next hit"
            ToolTip.visible: hovered || visualFocus
            onClicked: bar.next()
        }
        ToolButton {
            objectName: "findClose"
            focusPolicy: Qt.NoFocus // typing goes on in the field
            text: "✕"
            Accessible.name: "Close the find field"
            ToolTip.text: "Close the find field"
            ToolTip.visible: hovered || visualFocus
            onClicked: bar.closed()
        }
    }
}
