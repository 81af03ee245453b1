import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Qor

// The page over the whole application that holds the player in full screen,
// centred on black. The window itself goes full screen while it is open and
// comes back as it was.
Popup {
    id: page
    objectName: "fullScreenPage"

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: true
    closePolicy: Popup.CloseOnEscape
    focus: true
    background: Rectangle { color: "black" }

    // A popup is no item: its window is the one of the layer it opens in.
    readonly property Window window: page.parent ? page.parent.Window.window : null
    onAboutToShow: {
        page.windowFull = false
        Utils.enterFullScreen(page.window)
    }
    onAboutToHide: Utils.leaveFullScreen(page.window)
    // The window left full screen another way (F11, the window manager): so
    // does the page.
    property bool windowFull: false
    Connections {
        target: page.visible ? page.window : null
        function onVisibilityChanged() {
            if (page.window.visibility === Window.FullScreen)
                page.windowFull = true
            else if (page.windowFull)
                page.close()
        }
    }
}
