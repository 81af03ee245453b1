import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Window
import Qor

// The ask form: subject, comment, the three attachments and "Submit". Every
// value lives in DoubtsProvider; the form only shows and edits them.
Flickable {
    id: form
    property bool wide: true
    readonly property real unit: wide ? 1 : ScreenUtil.scale
    readonly property real columnWidth: wide ? Math.min(Window.width * 0.7, 550, width - 32) : width - 32 * unit

    contentHeight: column.implicitHeight + 48
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    Column {
        id: column
        x: (form.width - form.columnWidth) / 2
        y: 24
        width: form.columnWidth
        spacing: 18 * form.unit

        Rectangle {
            objectName: "subjectSelector"
            width: parent.width
            height: 48 * form.unit
            radius: 6
            border.color: AppTheme.fieldBorder
            Text {
                objectName: "subjectSelectorText"
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: DoubtsProvider.subjectName.length > 0 ? DoubtsProvider.subjectName : "Select Subject"
                font.pixelSize: 16 * form.unit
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
            TapHandler { onTapped: subjectSheet.open() }
        }

        AskDoubtsCommentFieldWEB { width: parent.width; unit: form.unit }

        Row {
            width: parent.width
            AskDoubtAddFileWEB {
                objectName: "addPhoto"
                width: parent.width / 3
                unit: form.unit
                icon: "image.svg"
                label: "Add Photo"
                // Narrow: the camera or the gallery, then the cropper; wide: the file dialog.
                onTapped: form.wide ? imageDialog.open() : Navigator.showPlatformBottomSheet(imageSourceSheet)
            }
            AskDoubtAddFileWEB {
                objectName: "addAudio"
                width: parent.width / 3
                unit: form.unit
                icon: "doubt_mic.svg"
                label: "Add Audio"
                onTapped: recorder.createObject(Overlay.overlay).open()
            }
            AskDoubtAddFileWEB {
                objectName: "addPdf"
                width: parent.width / 3
                unit: form.unit
                icon: "pdf.svg"
                label: "Add PDF"
                onTapped: pdfDialog.open()
            }
        }

        Repeater {
            model: [
                { kind: "image", name: DoubtsProvider.fileName },
                { kind: "pdf", name: DoubtsProvider.pdfFileName },
                { kind: "audio", name: DoubtsProvider.audioFileName }
            ]
            delegate: Row {
                required property var modelData
                objectName: "attachment_" + modelData.kind
                visible: modelData.name.length > 0
                spacing: 10
                Text {
                    objectName: "attachmentName_" + modelData.kind
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData.name
                    font.pixelSize: 14 * form.unit
                    color: AppTheme.black
                }
                Rectangle {
                    objectName: "delete_" + modelData.kind
                    width: 24
                    height: 24
                    radius: 12
                    color: AppTheme.errorRed
                    Text { anchors.centerIn: parent; text: "\u2715"; color: AppTheme.white; font.pixelSize: 12 }
                    TapHandler {
                        onTapped: modelData.kind === "image" ? DoubtsProvider.deletePhoto()
                                : modelData.kind === "pdf" ? DoubtsProvider.deletePDF()
                                : DoubtsProvider.deleteAudio()
                    }
                }
            }
        }

        ThemeButton {
            objectName: "submitDoubt"
            width: parent.width
            fullWidth: true
            desktop: form.wide
            label: "Submit"
            action: () => DoubtsProvider.submitDoubt()
        }
    }

    PlatformBottomSheet {
        id: subjectSheet
        content: Component {
            AskDoubtBottomSheetSelectWEB { onChosen: subjectSheet.close() }
        }
    }
    FileDialog {
        id: imageDialog
        title: "Add Photo"
        nameFilters: ["Pictures (*.jpg)"]
        onAccepted: DoubtsProvider.pickImageWeb(selectedFile)
    }
    FileDialog {
        id: pdfDialog
        title: "Add PDF"
        nameFilters: ["PDF (*.pdf)"]
        onAccepted: DoubtsProvider.pickPdf(selectedFile)
    }
    Component { id: recorder; RecordAudioDialogWEB {} }
    Component { id: imageSourceSheet; AskDoubtBottomSheetImage {} }
}
