import QtQuick
import Qor

// Shows the wide variant when the window is wider than 680 logical pixels and
// the narrow one otherwise, and swaps them in place when the window crosses that
// width. A variant is a Component or the name of a screen; a screen that does not
// exist yet shows the not-found page. The chooser keeps its own state across a
// swap and runs its first-frame action once.
Item {
    id: chooser
    property var narrow
    property var wide
    // Initial properties of the screen shown (for named screens).
    property var screenProperties: ({})
    property var narrowProperties: screenProperties
    property var wideProperties: screenProperties
    readonly property bool wideLayout: ScreenUtil.wide
    readonly property alias item: loader.item
    signal firstFrame()

    Loader {
        id: loader
        anchors.fill: parent
    }

    function show() {
        const variant = chooser.wideLayout ? chooser.wide : chooser.narrow
        const properties = chooser.wideLayout ? chooser.wideProperties : chooser.narrowProperties
        if (typeof variant === "string") {
            if (Routes.hasScreen(variant))
                loader.setSource(Routes.screenUrl(variant), properties)
            else
                loader.setSource(Routes.screenUrl(variant))
        } else {
            loader.sourceComponent = variant
        }
    }

    // The width is known only while the chooser is made: its first change
    // comes before completion, which shows the variant anyway (showing it
    // there too made every screen twice and loaded its data twice).
    property bool completed: false
    onWideLayoutChanged: if (chooser.completed) show()
    Component.onCompleted: {
        chooser.completed = true
        show()
        Qt.callLater(chooser.firstFrame)
    }
}
