import QtQuick
import QtQuick.Window
import Qor

// A block as large as the window: the message centred, the retry button and
// "Copy debug info".
Item {
    id: display
    property string message
    // A function, or null (a var: Qt 6.4 has no function-typed properties).
    property var retry: null

    implicitWidth: Window.width
    implicitHeight: Window.height

    Column {
        anchors.centerIn: parent
        width: parent.width - 32
        spacing: 20
        Text {
            objectName: "errorMessage"
            width: parent.width
            text: display.message.length > 0 ? display.message : "Something went wrong."
            font.pixelSize: 18
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        RetryButton {
            anchors.horizontalCenter: parent.horizontalCenter
            onClicked: if (display.retry) display.retry()
        }
        CopyDebugInfoButton {
            anchors.horizontalCenter: parent.horizontalCenter
        }
    }
}
