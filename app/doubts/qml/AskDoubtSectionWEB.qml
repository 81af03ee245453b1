import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Qor

// The ask form: subject, comment, the three attachments and "Submit", in a
// centred column. Every value lives in DoubtsProvider; the form only shows and
// edits them. "Add Photo" takes a picture from the file dialog.
Flickable {
    id: form
    objectName: "AskDoubtSectionWEB"
    readonly property real columnWidth: Math.min(Window.width * 0.7, 550, width - 32)

    // Pulled down past its top and let go (the tab reloads its subjects).
    signal pulled()

    contentHeight: column.implicitHeight + 48
    clip: true
    boundsBehavior: Flickable.DragOverBounds
    onDragEnded: if (contentY < originY - 70) form.pulled()
    ScrollBar.vertical: ScrollBar {}

    Column {
        id: column
        x: (form.width - form.columnWidth) / 2
        y: 24
        width: form.columnWidth
        spacing: 18

        SubjectSelector {
            width: parent.width
            onTapped: Navigator.showPlatformBottomSheet(subjectSheet)
        }
        AskDoubtsCommentFieldWEB { width: parent.width }
        Row {
            width: parent.width
            AskDoubtAddFileWEB {
                objectName: "addPhoto"
                width: parent.width / 3
                kind: "photo"
                icon: "image.svg"
                label: "Add Photo"
                onTapped: imageDialog.choose()
            }
            AskDoubtAddFileWEB {
                objectName: "addAudio"
                width: parent.width / 3
                kind: "audio"
                icon: "doubt_mic.svg"
                label: "Add Audio"
                onTapped: recorder.createObject(form.Overlay.overlay)
            }
            AskDoubtAddFileWEB {
                objectName: "addPdf"
                width: parent.width / 3
                kind: "pdf"
                icon: "pdf.svg"
                label: "Add PDF"
                onTapped: pdfDialog.choose()
            }
        }
        AttachmentRows { width: parent.width }
        ThemeButton {
            objectName: "submitDoubt"
            width: parent.width
            fullWidth: true
            desktop: true
            label: "Submit"
            action: () => DoubtsProvider.submitDoubt()
        }
    }

    Component { id: subjectSheet; AskDoubtBottomSheetSelectWEB {} }
    Component { id: recorder; RecordAudioDialogWEB {} }
    ThemeFileDialog {
        id: imageDialog
        kind: FileFolders.Pictures
        title: "Add Photo"
        nameFilters: ["Pictures (*.jpg)"]
        onAccepted: DoubtsProvider.pickImageWeb(imageDialog.selectedFile)
    }
    ThemeFileDialog {
        id: pdfDialog
        title: "Add PDF"
        nameFilters: ["PDF (*.pdf)"]
        onAccepted: DoubtsProvider.pickPdf(pdfDialog.selectedFile)
    }
}
