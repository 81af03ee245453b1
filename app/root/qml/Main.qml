import QtQuick
import Qor

// The main window. Its first frame holds only the splash, drawn with plain Qt
// Quick; the page stack, the controls style and the overlays load behind it
// once that frame is on screen, so nothing heavy stands between start and it.
Window {
    id: window
    title: "qor"
    x: 10
    y: 10
    width: 1280
    height: 720
    visible: false
    color: AppTheme.white

    onWidthChanged: ScreenUtil.windowWidth = width
    onHeightChanged: ScreenUtil.windowHeight = height
    Component.onCompleted: {
        ScreenUtil.windowWidth = width
        ScreenUtil.windowHeight = height
    }

    Loader {
        id: shell
        objectName: "shell"
        anchors.fill: parent
        asynchronous: true
        active: MyApp.started
        source: "qrc:/Qor/kit/qml/AppShell.qml"
    }

    // The first page: it stands over the empty stack until the first move.
    Splash {
        id: splash
        anchors.fill: parent
        visible: Navigator.depth === 0
        overStack: true
        z: 1
    }
}
