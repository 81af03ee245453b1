import QtQuick
import Qor

// A student's two doubt tabs: the own doubts, and the ask form once the
// subjects are there (nothing while they load, the message with a retry when
// they could not be loaded).
Item {
    id: tabs
    property bool wide: true
    property int startTab: 0
    signal tapped(int index)

    ThemeTabBar {
        id: bar
        width: parent.width
        tabs: ["My Doubt", "Ask Doubt"]
        currentIndex: tabs.startTab
        tapAction: (index) => tabs.tapped(index)
    }
    Loader {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        sourceComponent: bar.currentIndex === 0 ? myDoubts : ask
    }
    Component {
        id: myDoubts
        MyDoubtsListBody { objectName: tabs.wide ? "MyDoubtsListWEB" : "MyDoubtsList"; wide: tabs.wide }
    }
    Component {
        id: ask
        Item {
            AskDoubtForm {
                anchors.fill: parent
                objectName: tabs.wide ? "AskDoubtSectionWEB" : "AskDoubtSection"
                wide: tabs.wide
                visible: DoubtsProvider.status !== Status.Loading && DoubtsProvider.subjects.count > 0
            }
            ErrorDisplayWidget {
                objectName: "subjectsError"
                anchors.fill: parent
                visible: DoubtsProvider.status !== Status.Loading && DoubtsProvider.subjects.count === 0
                message: DoubtsProvider.message
                retry: () => DoubtsProvider.getSubjects()
            }
        }
    }
}
