import QtQuick
import Qor

// The ask form's attachments, picture, PDF and voice note in this order: each
// row, shown while its attachment is set, holds the file's name and a small
// red button that removes that attachment.
Column {
    id: rows
    property real unit: 1
    // No room at all without an attachment: the form's own spacing stays as it is.
    visible: DoubtsProvider.fileName.length > 0 || DoubtsProvider.pdfFileName.length > 0
             || DoubtsProvider.audioFileName.length > 0
    spacing: 18 * rows.unit

    component AttachmentRow: Row {
        id: row
        required property string kind
        required property string name
        property real unit: 1
        signal removed()
        objectName: "attachment_" + row.kind
        visible: row.name.length > 0
        spacing: 10
        Text {
            objectName: "attachmentName_" + row.kind
            anchors.verticalCenter: parent.verticalCenter
            text: row.name
            font.pixelSize: 14 * row.unit
            color: AppTheme.black
        }
        Rectangle {
            objectName: "delete_" + row.kind
            width: 24
            height: 24
            radius: 12
            color: AppTheme.errorRed
            Text { anchors.centerIn: parent; text: "\u2715"; color: AppTheme.white; font.pixelSize: 12 }
            TapArea { label: "Remove " + row.name; cornerRadius: 12; onTapped: row.removed() }
        }
    }

    AttachmentRow {
        kind: "image"
        name: DoubtsProvider.fileName
        unit: rows.unit
        onRemoved: DoubtsProvider.deletePhoto()
    }
    AttachmentRow {
        kind: "pdf"
        name: DoubtsProvider.pdfFileName
        unit: rows.unit
        onRemoved: DoubtsProvider.deletePDF()
    }
    AttachmentRow {
        kind: "audio"
        name: DoubtsProvider.audioFileName
        unit: rows.unit
        onRemoved: DoubtsProvider.deleteAudio()
    }
}
