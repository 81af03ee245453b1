import QtQuick
import QtQuick.Controls
import Qor

// A doubt's entries, which pulling down reloads, or the holder's message with
// a retry. A teacher answering an open doubt gets the composer over the lower
// part of the entries, once per opening: the attachments, the message with
// its attachment button, and "send".
Item {
    id: body
    required property int doubtId
    readonly property bool hasEntries: DoubtsProvider.repliesState === PageState.Content

    function load() { DoubtsProvider.getChatDoubtList(body.doubtId, "0") }

    RefreshListView {
        objectName: "chatList"
        visible: body.hasEntries
        anchors.fill: parent
        anchors.topMargin: 12
        bottomMargin: composer.visible ? composer.height + 12 : 12
        model: DoubtsProvider.replies
        delegate: ChatDoubtListContainer {}
        onRefresh: body.load()
    }
    Rectangle {
        id: composer
        objectName: "replyComposer"
        visible: body.hasEntries && DoubtsProvider.replyComposerShown
        anchors.bottom: parent.bottom
        width: parent.width
        height: composerColumn.implicitHeight + 20
        color: AppTheme.pageBackground
        Column {
            id: composerColumn
            x: 12
            y: 10
            width: parent.width - 24
            spacing: 8
            AttachmentRow { kind: "image"; name: DoubtsProvider.fileName; onRemoved: DoubtsProvider.deletePhoto() }
            AttachmentRow { kind: "pdf"; name: DoubtsProvider.pdfFileName; onRemoved: DoubtsProvider.deletePDF() }
            AttachmentRow { kind: "audio"; name: DoubtsProvider.audioFileName; onRemoved: DoubtsProvider.deleteAudio() }
            Row {
                width: parent.width
                spacing: 8
                ThemeInputField {
                    id: field
                    objectName: "replyField"
                    width: parent.width - send.width - parent.spacing
                    desktop: true
                    hint: "Type your message..."
                    rightPadding: 44
                    text: DoubtsProvider.replyText
                    onTextChanged: if (field.text !== DoubtsProvider.replyText) DoubtsProvider.replyText = field.text
                    IconButton {
                        objectName: "attachButton"
                        label: "Attach file"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        focusPolicy: Qt.NoFocus
                        icon.source: "qrc:/Qor/assets/images/attach.svg"
                        icon.color: AppTheme.hint
                        onClicked: {
                            Utils.closeKeyboard()
                            Navigator.showPlatformBottomSheet(attachmentSheet)
                        }
                    }
                }
                RoundButton {
                    id: send
                    objectName: "sendReply"
                    Accessible.name: "Send message"
                    ToolTip.text: "Send message"
                    ToolTip.visible: hovered || visualFocus
                    anchors.verticalCenter: field.verticalCenter
                    text: "\u27A4"
                    font.pixelSize: 18
                    onClicked: DoubtsProvider.submitReplyTypeMessage(body.doubtId)
                }
            }
        }
    }
    // Nothing while the entries load, else the message when there are none.
    BaseUiContainer {
        anchors.fill: parent
        pageState: DoubtsProvider.repliesState
        error: DoubtsProvider.message
        fallback: "No record found."
        retry: body.load
    }

    // A tile of the attachment sheet, once the sheet and the keyboard have gone.
    Connections {
        target: DoubtsProvider
        function onAttachmentChosen(kind) {
            if (kind === "photo")
                Navigator.showPlatformBottomSheet(imageSourceSheet)
            else if (kind === "audio")
                recorder.createObject(body.Overlay.overlay)
            else
                pdfDialog.choose()
        }
    }

    // An attachment's name and its delete button, shown while it is set.
    component AttachmentRow: Row {
        id: row
        required property string kind
        required property string name
        signal removed()
        visible: row.name.length > 0
        spacing: 8
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: row.name
            font.pixelSize: 14
            color: AppTheme.black
        }
        IconButton {
            objectName: "delete_" + row.kind
            label: "Remove the attachment"
            text: "\u2715"
            onClicked: row.removed()
        }
    }

    Component { id: attachmentSheet; ChatAttachmentSheet {} }
    Component { id: imageSourceSheet; AskDoubtBottomSheetImage {} }
    Component { id: recorder; RecordAudioDialog {} }
    ThemeFileDialog {
        id: pdfDialog
        objectName: "replyPdfDialog"
        title: "Add PDF"
        nameFilters: ["PDF (*.pdf)"]
        onAccepted: DoubtsProvider.pickPdf(pdfDialog.selectedFile)
    }
}
