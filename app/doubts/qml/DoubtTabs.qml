import QtQuick
import Qor

// A student's two doubt tabs, on both doubts screens: the own doubts, and the
// ask form once the subjects are there (nothing while they load or a doubt is
// being sent, the message with a retry when they could not be loaded).
Item {
    id: tabs
    property bool wide: true
    property int startTab: 0
    // The tab tapped last on this screen; the holder says what a tap does.
    property int lastTapped: 0
    readonly property bool asking: bar.currentIndex === 1

    ThemeTabBar {
        id: bar
        width: parent.width
        tabs: ["My Doubt", "Ask Doubt"]
        currentIndex: tabs.startTab
        // Only the wide screen keeps the tab for its next opening.
        tapAction: (index) => tabs.lastTapped = DoubtsProvider.tabTapped(index, tabs.lastTapped, tabs.wide)
    }
    Loader {
        id: shown
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !tabs.asking || DoubtsProvider.askState === PageState.Content
        sourceComponent: tabs.asking ? (tabs.wide ? askWide : askNarrow) : (tabs.wide ? myDoubtsWide : myDoubtsNarrow)
    }
    // The error display reloads when pulled down, as the form does.
    RefreshPane {
        objectName: "subjectsErrorPane"
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: tabs.asking && DoubtsProvider.askState === PageState.Error
        onRefresh: DoubtsProvider.askTabPulled(tabs.lastTapped)
        ErrorDisplayWidget {
            objectName: "subjectsError"
            anchors.fill: parent
            message: DoubtsProvider.message
            retry: () => DoubtsProvider.getSubjects()
        }
    }
    Component { id: myDoubtsWide; MyDoubtsListWEB {} }
    Component { id: myDoubtsNarrow; MyDoubtsList {} }
    Component { id: askWide; AskDoubtSectionWEB {} }
    Component { id: askNarrow; AskDoubtSection {} }
    // The ask form pulled down.
    Connections {
        target: tabs.asking ? shown.item : null
        ignoreUnknownSignals: true
        function onPulled() { DoubtsProvider.askTabPulled(tabs.lastTapped) }
    }
}
