import QtQuick
import QtQuick.Controls
import Qor

// One entry of a doubt's conversation: the asker's at the left in light grey,
// the other side's at the right in a darker grey, with the attachment symbols,
// and the writer and time under the bubble. An empty entry shows nothing.
Item {
    id: entry
    required property string message
    required property string user
    required property string createdAt
    required property string doubtImage
    required property string doubtPdf
    required property string doubtAudio
    required property bool shown
    required property bool student
    readonly property real bubbleWidth: Math.min(400, width - 24)

    objectName: "chatEntry:" + entry.message
    width: ListView.view ? ListView.view.width : implicitWidth
    visible: entry.shown
    height: entry.shown ? column.implicitHeight + 8 : 0

    Column {
        id: column
        x: entry.student ? 12 : entry.width - entry.bubbleWidth - 12
        width: entry.bubbleWidth
        spacing: 4
        Rectangle {
            objectName: entry.student ? "studentBubble" : "replyBubble"
            width: parent.width
            height: inner.implicitHeight + 24
            radius: 10
            color: entry.student ? "#E0E0E0" : "#BDBDBD"
            Column {
                id: inner
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 8
                SelectableText {
                    objectName: "entryMessage"
                    visible: text.length > 0
                    width: parent.width
                    text: entry.message
                    font.pixelSize: 15
                    color: AppTheme.black
                }
                Row {
                    spacing: 8
                    visible: entry.doubtImage.length > 0 || entry.doubtPdf.length > 0 || entry.doubtAudio.length > 0
                    Symbol {
                        objectName: "entry_image"
                        address: entry.doubtImage
                        icon: "image.svg"
                        label: "Open the picture"
                        onTapped: Navigator.push("ProfileZoom", { address: entry.doubtImage })
                    }
                    Symbol {
                        objectName: "entry_pdf"
                        address: entry.doubtPdf
                        icon: "pdf.svg"
                        label: "Open the PDF"
                        onTapped: Navigator.push("PDFViewWEB", { address: entry.doubtPdf })
                    }
                    Symbol {
                        objectName: "entry_audio"
                        address: entry.doubtAudio
                        icon: "doubt_mic.svg"
                        label: "Play the voice note"
                        onTapped: playback.createObject(entry.Overlay.overlay, { address: entry.doubtAudio })
                    }
                }
            }
        }
        Text {
            width: parent.width
            horizontalAlignment: entry.student ? Text.AlignLeft : Text.AlignRight
            text: entry.user + "  " + entry.createdAt
            font.pixelSize: 12
            color: AppTheme.secondaryText
        }
    }

    // A 48-pixel attachment symbol, present only with its address.
    component Symbol: Image {
        id: symbol
        required property string address
        required property string icon
        signal tapped()
        visible: symbol.address.length > 0
        width: symbol.visible ? 48 : 0
        height: 48
        sourceSize.width: 48
        sourceSize.height: 48
        source: "qrc:/Qor/assets/images/" + symbol.icon
        property string label
        TapArea { label: symbol.label; enabled: symbol.visible; onTapped: symbol.tapped() }
    }
    Component { id: playback; RecordAudioPlayDialog {} }
}
