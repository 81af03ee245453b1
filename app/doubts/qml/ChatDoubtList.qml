import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Qor

// The conversation of one doubt (both layouts). A teacher answering an open
// doubt gets the composer over the lower part of the list, once per opening.
// Leaving the page reloads the list that led here.
BaseScaffold {
    id: page
    objectName: "ChatDoubtList"
    required property int doubtId
    property var progress: null
    readonly property bool hasEntries: DoubtsProvider.replies.count > 0
    readonly property bool composerShown: UserProvider.role !== AppRole.Student && page.progress !== 1
                                          && DoubtsProvider.composerVisible

    function load() { DoubtsProvider.getChatDoubtList(page.doubtId, "0") }
    // A tile of the attachment sheet: the keyboard and the sheet go first.
    function attach(kind) {
        Utils.closeKeyboard()
        Navigator.closeTopSheet()
        if (kind === "photo")
            Navigator.showPlatformBottomSheet(imageSourceSheet)
        else if (kind === "audio")
            recorder.createObject(Overlay.overlay).open()
        else
            pdfDialog.open()
    }
    Component.onCompleted: Qt.callLater(() => {
        DoubtsProvider.setStateVisiableTextfiled()
        page.load()
    })
    Component.onDestruction: {
        if (UserProvider.role === AppRole.Teacher)
            DoubtsProvider.getTeacherDoubts()
        else if (UserProvider.role === AppRole.Student)
            DoubtsProvider.getDoubtList()
    }

    appBar: AppBar { page: page; title: "My Chat" }

    BaseUiContainer {
        anchors.fill: parent
        pageState: DoubtsProvider.status === Status.Loading ? PageState.Loading
                 : (page.hasEntries ? PageState.Content : PageState.Error)
        error: DoubtsProvider.message
        fallback: "No record found."
        retry: page.load
        content: Item {
            RefreshListView {
                objectName: "chatList"
                anchors.fill: parent
                anchors.topMargin: 12
                bottomMargin: page.composerShown ? composer.height + 12 : 12
                model: DoubtsProvider.replies
                delegate: ChatDoubtListContainer { width: ListView.view.width }
                onRefresh: page.load()
            }
            Rectangle {
                id: composer
                objectName: "replyComposer"
                visible: page.composerShown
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
                    Repeater {
                        model: [
                            { kind: "image", name: DoubtsProvider.fileName },
                            { kind: "pdf", name: DoubtsProvider.pdfFileName },
                            { kind: "audio", name: DoubtsProvider.audioFileName }
                        ]
                        delegate: Row {
                            required property var modelData
                            visible: modelData.name.length > 0
                            spacing: 8
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: modelData.name
                                font.pixelSize: 14
                                color: AppTheme.black
                            }
                            ToolButton {
                                objectName: "delete_" + modelData.kind
                                text: "\u2715"
                                onClicked: modelData.kind === "image" ? DoubtsProvider.deletePhoto()
                                         : modelData.kind === "pdf" ? DoubtsProvider.deletePDF()
                                         : DoubtsProvider.deleteAudio()
                            }
                        }
                    }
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
                            onTextChanged: if (text !== DoubtsProvider.replyText) DoubtsProvider.replyText = text
                            ToolButton {
                                objectName: "attachButton"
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
                            anchors.verticalCenter: field.verticalCenter
                            text: "\u27A4"
                            font.pixelSize: 18
                            onClicked: DoubtsProvider.submitReplyTypeMessage(page.doubtId)
                        }
                    }
                }
            }
        }
    }

    Component {
        id: attachmentSheet
        ChatAttachmentSheet { onChosen: (kind) => page.attach(kind) }
    }
    Component { id: imageSourceSheet; AskDoubtBottomSheetImage {} }
    Component { id: recorder; RecordAudioDialog {} }
    FileDialog {
        id: pdfDialog
        objectName: "replyPdfDialog"
        title: "Add PDF"
        nameFilters: ["PDF (*.pdf)"]
        onAccepted: DoubtsProvider.pickPdf(selectedFile)
    }
}
