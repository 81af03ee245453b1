pragma ComponentBehavior: Bound
import QtQuick
import Qor

// The live classes of one kind, loaded each time the page opens: the holder's
// state around a pull-to-refresh list of cards, 12 pixels apart. Narrow at the
// whole width; the wide page keeps a centred column of wide cards.
Item {
    id: page
    objectName: "liveClassesIndex"
    required property int classType
    property bool wide: false

    function reload() { LiveClassesProvider.getCourseDetails(LiveClassesProvider.statusText(page.classType)) }
    Component.onCompleted: Qt.callLater(page.reload)

    Rectangle { anchors.fill: parent; color: AppTheme.pageBackground }
    LevelList {
        objectName: "liveClassList"
        anchors.fill: parent
        wide: page.wide
        spacing: 12
        pageState: LiveClassesProvider.pageState
        error: LiveClassesProvider.error
        // An empty list says what an earlier refusal said, if anything.
        fallback: LiveClassesProvider.error.length > 0 ? LiveClassesProvider.error : "Something went wrong."
        reload: page.reload
        model: LiveClassesProvider.liveClasses
        delegate: page.wide ? wideCard : narrowCard
    }
    Component {
        id: narrowCard
        LiveClassItem { classType: page.classType }
    }
    Component {
        id: wideCard
        LiveClassItemWEB { classType: page.classType }
    }
}
