import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Qor

// One entry of a doubt's conversation: the asker's at the left in light grey,
// the other side's at the right in a darker grey, with the attachment symbols,
// and the writer and time under the bubble. An empty entry shows nothing.
Item {
    id: entry
    required property var bubble
    readonly property bool shown: bubble.shown
    readonly property real bubbleWidth: Math.min(400, width - 24)

    objectName: "chatEntry:" + bubble.message
    visible: shown
    height: shown ? column.implicitHeight + 8 : 0

    Column {
        id: column
        x: entry.bubble.student ? 12 : entry.width - entry.bubbleWidth - 12
        width: entry.bubbleWidth
        spacing: 4
        Rectangle {
            objectName: entry.bubble.student ? "studentBubble" : "replyBubble"
            width: parent.width
            height: inner.implicitHeight + 24
            radius: 10
            color: entry.bubble.student ? "#E0E0E0" : "#BDBDBD"
            Column {
                id: inner
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 8
                Text {
                    visible: text.length > 0
                    width: parent.width
                    text: entry.bubble.message
                    font.pixelSize: 15
                    wrapMode: Text.Wrap
                    color: AppTheme.black
                }
                Row {
                    spacing: 8
                    visible: entry.bubble.image.length > 0 || entry.bubble.pdf.length > 0 || entry.bubble.audio.length > 0
                    Repeater {
                        model: [
                            { name: "image", address: entry.bubble.image, icon: "image.svg" },
                            { name: "pdf", address: entry.bubble.pdf, icon: "pdf.svg" },
                            { name: "audio", address: entry.bubble.audio, icon: "doubt_mic.svg" }
                        ]
                        delegate: Image {
                            required property var modelData
                            objectName: "entry_" + modelData.name
                            visible: modelData.address.length > 0
                            width: visible ? 48 : 0
                            height: 48
                            sourceSize: Qt.size(48, 48)
                            source: "qrc:/Qor/assets/images/" + modelData.icon
                            TapHandler {
                                onTapped: {
                                    if (modelData.name === "image")
                                        Navigator.push("ProfileZoom", { address: modelData.address })
                                    else if (modelData.name === "pdf")
                                        Navigator.push("PDFViewWEB", { address: modelData.address })
                                    else
                                        playback.createObject(entry.Overlay.overlay, { address: modelData.address }).open()
                                }
                            }
                        }
                    }
                }
            }
        }
        Text {
            width: parent.width
            horizontalAlignment: entry.bubble.student ? Text.AlignLeft : Text.AlignRight
            text: entry.bubble.user + "  " + entry.bubble.time
            font.pixelSize: 12
            color: AppTheme.hint
        }
    }
    Component { id: playback; RecordAudioPlayDialog {} }
}
