import QtQuick
import Qor

// The live classes of one kind, loaded when the list opens: the holder's state
// around a pull-to-refresh list of cards, 12 pixels apart.
Item {
    id: pane
    required property int classType
    property bool wide: false
    readonly property string statusText: LiveClassesProvider.statusText(classType)

    function reload() { LiveClassesProvider.getCourseDetails(pane.statusText) }
    Component.onCompleted: Qt.callLater(reload)

    Rectangle { anchors.fill: parent; color: AppTheme.pageBackground }
    LevelList {
        objectName: "liveClassList"
        anchors.fill: parent
        wide: pane.wide
        spacing: 12
        pageState: LiveClassesProvider.pageState
        error: LiveClassesProvider.error
        // An empty list says what an earlier refusal said, if anything.
        fallback: LiveClassesProvider.error.length > 0 ? LiveClassesProvider.error : "Something went wrong."
        reload: pane.reload
        model: LiveClassesProvider.liveClasses
        delegate: pane.wide ? wideCard : narrowCard
    }
    Component {
        id: narrowCard
        LiveClassItem { classType: pane.classType }
    }
    Component {
        id: wideCard
        LiveClassItemWEB { classType: pane.classType }
    }
}
