pragma ComponentBehavior: Bound
import QtQuick
import Qor

// The composer's attachments: "Add Photo", "Add Audio" and "Add PDF". A tile
// hands its choice to the holder, which closes the keyboard and this sheet;
// the conversation then opens that attachment's way in. The conversation
// serves both layouts: narrow tiles scale with the screen.
Row {
    id: sheet
    objectName: "chatAttachmentSheet"
    width: parent ? parent.width : 0
    bottomPadding: 16

    Repeater {
        model: ListModel {
            ListElement { kind: "photo"; icon: "image.svg"; label: "Add Photo" }
            ListElement { kind: "audio"; icon: "doubt_mic.svg"; label: "Add Audio" }
            ListElement { kind: "pdf"; icon: "pdf.svg"; label: "Add PDF" }
        }
        delegate: ScreenUtil.wide ? wideTile : narrowTile
    }
    Component {
        id: wideTile
        AskDoubtAddFileWEB {
            objectName: "attach_" + kind
            width: sheet.width / 3
            onTapped: DoubtsProvider.chooseAttachment(kind)
        }
    }
    Component {
        id: narrowTile
        AskDoubtAddFile {
            objectName: "attach_" + kind
            width: sheet.width / 3
            onTapped: DoubtsProvider.chooseAttachment(kind)
        }
    }
}
