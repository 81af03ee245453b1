import QtQuick
import QtQuick.Controls
import Qor

// One doubt of a student's list as a card: subject, message, time, the
// attachment chips and the progress. Tapping it opens the conversation. The
// other cards are this one: narrow (DoubtListContainer), and the teacher's
// (TeacherAllDoubtItemWEB, TeacherAllDoubtItem), whose subject and time
// lines always show, with the asking student's name under the subject when
// the service names one.
ThemeCard {
    id: item
    required property int id
    required property string user
    required property string subject
    required property string message
    required property string createdAt
    required property string doubtImage
    required property string doubtPdf
    required property string doubtAudio
    required property string progressLabel
    required property bool hasProgress
    required property bool resolved
    mainText: subject + ": " + message
    property bool teacher: false
    property bool wide: true
    // The page its PDF opens on.
    property string pdfViewer: "CommaonPdfViewer"
    readonly property real unit: wide ? 1 : ScreenUtil.scale

    objectName: "doubtCard:" + item.message
    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: column.implicitHeight + 32 * unit + 5
    tapAction: () => DoubtsProvider.openDoubt(item.id)

    Column {
        id: column
        x: 16 * item.unit
        y: 16 * item.unit
        width: item.width - 32 * item.unit
        spacing: 8 * item.unit

        Text {
            objectName: "doubtSubject"
            visible: item.teacher || item.subject.length > 0
            width: parent.width
            text: "Subject: " + item.subject
            font.pixelSize: 16 * item.unit
            font.bold: true
            wrapMode: Text.Wrap
            color: AppTheme.black
        }
        Text {
            objectName: "doubtStudent"
            visible: item.teacher && item.user.length > 0
            width: parent.width
            text: item.user
            font.pixelSize: 14 * item.unit
            wrapMode: Text.Wrap
            color: AppTheme.black
        }
        SelectableText {
            objectName: "doubtMessage"
            visible: text.length > 0
            width: parent.width
            text: item.message
            tapAction: item.tapAction
            font.pixelSize: 14 * item.unit
            color: AppTheme.hint
        }
        Row {
            visible: item.teacher || item.createdAt.length > 0
            spacing: 6 * item.unit
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 14 * item.unit
                height: width
                sourceSize.width: Math.round(width)
                sourceSize.height: Math.round(height)
                source: "qrc:/Qor/assets/images/clock.svg"
            }
            Text {
                objectName: "doubtTime"
                text: item.createdAt
                font.pixelSize: 13 * item.unit
                color: AppTheme.hint
            }
        }
        Flow {
            width: parent.width
            spacing: 8 * item.unit
            visible: item.doubtImage.length > 0 || item.doubtPdf.length > 0 || item.doubtAudio.length > 0
            StatusWidget {
                objectName: "imageChip"
                visible: item.doubtImage.length > 0
                desktop: item.wide
                icon: "qrc:/Qor/assets/images/image.svg"
                text: "Images"
                tapAction: () => Navigator.push("ProfileZoom", { address: item.doubtImage })
            }
            StatusWidget {
                objectName: "pdfChip"
                visible: item.doubtPdf.length > 0
                desktop: item.wide
                icon: "qrc:/Qor/assets/images/pdf.svg"
                text: "PDF"
                tapAction: () => Navigator.push(item.pdfViewer, { address: item.doubtPdf })
            }
            StatusWidget {
                objectName: "audioChip"
                visible: item.doubtAudio.length > 0
                desktop: item.wide
                icon: "qrc:/Qor/assets/images/mic.svg"
                text: "Audio"
                tapAction: () => playback.createObject(item.Overlay.overlay, { address: item.doubtAudio })
            }
        }
        Text {
            objectName: "doubtProgress"
            visible: item.hasProgress
            width: parent.width
            horizontalAlignment: Text.AlignRight
            text: item.progressLabel
            font.pixelSize: 14 * item.unit
            font.bold: true
            color: item.resolved ? AppTheme.brandGreen : AppTheme.errorRed
        }
    }
    Component { id: playback; RecordAudioPlayDialog {} }
}
