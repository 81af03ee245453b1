import QtQuick
import QtQuick.Controls
import Qor

// One doubt as a card: subject, message, time, the attachment chips and the
// progress. Tapping it opens the conversation. The teacher's card always shows
// its subject and time lines.
ThemeCard {
    id: item
    required property var card
    required property int id
    required property var progress
    property bool teacher: false
    property bool wide: true
    readonly property real unit: wide ? 1 : ScreenUtil.scale

    objectName: "doubtCard:" + card.message
    implicitHeight: column.implicitHeight + 32 * unit + 5
    tapAction: () => Navigator.pushNamed("ChatDoubtList", { id: item.id, progress: item.progress })

    Column {
        id: column
        x: 16 * item.unit
        y: 16 * item.unit
        width: item.width - 32 * item.unit
        spacing: 8 * item.unit

        Text {
            objectName: "doubtSubject"
            visible: item.teacher || item.card.subject.length > 0
            width: parent.width
            text: "Subject: " + item.card.subject
            font.pixelSize: 16 * item.unit
            font.bold: true
            wrapMode: Text.Wrap
            color: AppTheme.black
        }
        Text {
            objectName: "doubtMessage"
            visible: text.length > 0
            width: parent.width
            text: item.card.message
            font.pixelSize: 14 * item.unit
            wrapMode: Text.Wrap
            color: AppTheme.hint
        }
        Row {
            visible: item.teacher || item.card.time.length > 0
            spacing: 6 * item.unit
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 14 * item.unit
                height: width
                sourceSize: Qt.size(width, height)
                source: "qrc:/Qor/assets/images/clock.svg"
            }
            Text {
                objectName: "doubtTime"
                text: item.card.time
                font.pixelSize: 13 * item.unit
                color: AppTheme.hint
            }
        }
        Flow {
            width: parent.width
            spacing: 8 * item.unit
            visible: item.card.image.length > 0 || item.card.pdf.length > 0 || item.card.audio.length > 0
            StatusWidget {
                objectName: "imageChip"
                visible: item.card.image.length > 0
                desktop: item.wide
                icon: "qrc:/Qor/assets/images/image.svg"
                text: "Images"
                tapAction: () => Navigator.push("ProfileZoom", { address: item.card.image })
            }
            StatusWidget {
                objectName: "pdfChip"
                visible: item.card.pdf.length > 0
                desktop: item.wide
                icon: "qrc:/Qor/assets/images/pdf.svg"
                text: "PDF"
                tapAction: () => item.wide || item.teacher
                                 ? Navigator.push("CommaonPdfViewer", { address: item.card.pdf, pdfTitle: "" })
                                 : Navigator.push("PDFViewWEB", { address: item.card.pdf })
            }
            StatusWidget {
                objectName: "audioChip"
                visible: item.card.audio.length > 0
                desktop: item.wide
                icon: "qrc:/Qor/assets/images/mic.svg"
                text: "Audio"
                tapAction: () => playback.createObject(Overlay.overlay, { address: item.card.audio }).open()
            }
        }
        Text {
            objectName: "doubtProgress"
            visible: item.card.hasProgress
            width: parent.width
            horizontalAlignment: Text.AlignRight
            text: item.card.progressLabel
            font.pixelSize: 14 * item.unit
            font.bold: true
            color: item.card.resolved ? AppTheme.brandGreen : AppTheme.errorRed
        }
    }
    Component { id: playback; RecordAudioPlayDialog {} }
}
