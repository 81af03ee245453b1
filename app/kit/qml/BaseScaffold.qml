import QtQuick
import QtQuick.Controls
import Qor

// The page frame: grey page background, an optional app bar, drawer, bottom bar
// and floating button. A tap anywhere on the page hides the keyboard and takes
// the focus away.
Page {
    id: scaffold
    property alias appBar: scaffold.header
    property alias bottomNavigationBar: scaffold.footer
    property Item floatingButton
    property Drawer drawer

    background: Rectangle { color: AppTheme.pageBackground }

    function openDrawer() {
        if (drawer)
            drawer.open()
    }

    // Below the content so that controls still receive their own taps.
    TapHandler {
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: Utils.closeKeyboard()
    }

    onFloatingButtonChanged: {
        if (!floatingButton)
            return
        floatingButton.parent = scaffold
        floatingButton.anchors.right = scaffold.right
        floatingButton.anchors.bottom = scaffold.bottom
        floatingButton.anchors.margins = 16
        floatingButton.z = 10
    }
}
