import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Qor

// The reply page kept for a later voice reply: an empty conversation area, a
// message field and a microphone button. Nothing opens it yet and it sends
// nothing; teachers answer in the conversation's composer.
BaseScaffold {
    id: page
    objectName: "TeacherReplyDoubt"

    appBar: AppBar { page: page; title: "Reply" }

    Item {
        anchors.fill: parent
        Row {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 12
            spacing: 8
            ScrollView {
                id: messageBox
                width: parent.width - microphone.width - parent.spacing
                // one line to four, then it scrolls
                height: Math.min(Math.max(message.implicitHeight, message.font.pixelSize * 2.4),
                                 message.font.pixelSize * 6.4 + message.topPadding + message.bottomPadding)
                anchors.verticalCenter: microphone.verticalCenter
                TextArea {
                    id: message
                    objectName: "replyMessage"
                    placeholderText: "Message"
                    wrapMode: TextEdit.Wrap
                    font.pixelSize: 16
                }
            }
            RoundButton {
                id: microphone
                objectName: "replyMicrophone"
                Accessible.name: "Record a voice reply"
                ToolTip.text: "Record a voice reply"
                ToolTip.visible: hovered || visualFocus
                icon.source: "qrc:/Qor/assets/images/doubt_mic.svg"
                icon.color: AppTheme.white
                Material.background: AppTheme.brandGreen
                width: 56
                height: 56
                onPressAndHold: {} // a voice reply is not built: holding does nothing
            }
        }
    }
}
