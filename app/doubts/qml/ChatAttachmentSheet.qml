import QtQuick
import Qor

// The composer's attachments: "Add Photo", "Add Audio" and "Add PDF". The
// page that opened the sheet closes it and does what the tile says.
Row {
    id: sheet
    objectName: "chatAttachmentSheet"
    signal chosen(string kind)
    width: parent ? parent.width : 0
    bottomPadding: 16

    Repeater {
        model: [
            { kind: "photo", icon: "image.svg", label: "Add Photo" },
            { kind: "audio", icon: "doubt_mic.svg", label: "Add Audio" },
            { kind: "pdf", icon: "pdf.svg", label: "Add PDF" }
        ]
        // The conversation serves both layouts: narrow tiles scale with the screen.
        delegate: AskDoubtAddFileWEB {
            required property var modelData
            objectName: "attach_" + modelData.kind
            unit: ScreenUtil.wide ? 1 : ScreenUtil.scale
            width: sheet.width / 3
            icon: modelData.icon
            label: modelData.label
            onTapped: sheet.chosen(modelData.kind)
        }
    }
}
