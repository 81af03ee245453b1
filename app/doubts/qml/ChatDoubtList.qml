import QtQuick
import Qor

// The conversation of one doubt, the route "ChatDoubtList" (both layouts):
// "My Chat" over the conversation (ChatDoubtsList). Leaving the page reloads
// the list that led here.
BaseScaffold {
    id: page
    objectName: "ChatDoubtList"
    required property int doubtId
    // The doubt's progress, a number or none (the route's argument).
    property var progress: null

    Component.onCompleted: Qt.callLater(() => DoubtsProvider.openConversation(page.doubtId, page.progress,
                                                                             UserProvider.role))
    Component.onDestruction: DoubtsProvider.reloadList(UserProvider.role)

    appBar: AppBar { page: page; title: "My Chat" }

    ChatDoubtsList {
        anchors.fill: parent
        doubtId: page.doubtId
    }
}
