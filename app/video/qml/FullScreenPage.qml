import QtQuick
import QtQuick.Controls
import QtQuick.Window

// The page over the whole application that holds the player in full screen,
// centred on black. The window itself goes full screen while it is open and
// comes back as it was.
Popup {
    id: page
    objectName: "fullScreenPage"
    property int windowVisibility: Window.Windowed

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

    onAboutToShow: {
        const window = page.Window.window
        if (window) {
            windowVisibility = window.visibility
            window.showFullScreen()
        }
    }
    onAboutToHide: {
        const window = page.Window.window
        if (window && window.visibility === Window.FullScreen)
            window.visibility = windowVisibility
    }
}
