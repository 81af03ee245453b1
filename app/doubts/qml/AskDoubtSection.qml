import QtQuick
import QtQuick.Controls
import Qor

// The ask form, narrow: the wide form's fields at full width, sized to the
// screen. "Add Photo" asks for the camera or the gallery, then the cropper.
Flickable {
    id: form
    objectName: "AskDoubtSection"
    readonly property real unit: ScreenUtil.scale

    // Pulled down past its top and let go (the tab reloads its subjects).
    signal pulled()

    contentHeight: column.implicitHeight + 48
    clip: true
    boundsBehavior: Flickable.DragOverBounds
    onDragEnded: if (contentY < originY - 70) form.pulled()
    ScrollBar.vertical: ScrollBar {}

    Column {
        id: column
        x: 16 * form.unit
        y: 24
        width: form.width - 32 * form.unit
        spacing: 18 * form.unit

        SubjectSelector {
            width: parent.width
            unit: form.unit
            onTapped: Navigator.showPlatformBottomSheet(subjectSheet)
        }
        AskDoubtsCommentField { width: parent.width }
        Row {
            width: parent.width
            AskDoubtAddFile {
                objectName: "addPhoto"
                width: parent.width / 3
                kind: "photo"
                icon: "image.svg"
                label: "Add Photo"
                onTapped: Navigator.showPlatformBottomSheet(imageSourceSheet)
            }
            AskDoubtAddFile {
                objectName: "addAudio"
                width: parent.width / 3
                kind: "audio"
                icon: "doubt_mic.svg"
                label: "Add Audio"
                onTapped: recorder.createObject(form.Overlay.overlay)
            }
            AskDoubtAddFile {
                objectName: "addPdf"
                width: parent.width / 3
                kind: "pdf"
                icon: "pdf.svg"
                label: "Add PDF"
                onTapped: pdfDialog.choose()
            }
        }
        AttachmentRows { width: parent.width; unit: form.unit }
        ThemeButton {
            objectName: "submitDoubt"
            width: parent.width
            fullWidth: true
            label: "Submit"
            action: () => DoubtsProvider.submitDoubt()
        }
    }

    Component { id: subjectSheet; AskDoubtBottomSheetSelect {} }
    Component { id: imageSourceSheet; AskDoubtBottomSheetImage {} }
    Component { id: recorder; RecordAudioDialog {} }
    ThemeFileDialog {
        id: pdfDialog
        title: "Add PDF"
        nameFilters: ["PDF (*.pdf)"]
        onAccepted: DoubtsProvider.pickPdf(pdfDialog.selectedFile)
    }
}
