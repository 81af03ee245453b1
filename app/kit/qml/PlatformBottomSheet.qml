import QtQuick
import QtQuick.Controls
import Qor

// A sheet that opens from the bottom edge, lifted above the on-screen keyboard.
Popup {
    id: sheet
    property Component content

    parent: Overlay.overlay
    x: 0
    width: parent ? parent.width : 0
    y: parent ? parent.height - height - ScreenUtil.keyboardHeight : 0
    height: Math.min(body.implicitHeight + 2, parent ? parent.height * 0.9 : 400)
    modal: true
    padding: 0
    background: Rectangle {
        color: AppTheme.white
        radius: 10
        border.color: AppTheme.sheetBorder
        // Only the top corners are rounded.
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 10; color: AppTheme.white }
    }
    enter: Transition { NumberAnimation { property: "y"; from: sheet.parent.height; duration: 200 } }

    // On its way out the sheet still shows for a moment, often under the
    // sheet that opens in its place. A tap on that one must not also reach
    // the tiles of this one below it (a tap handler there would still see
    // it), so a closing sheet takes no input.
    property bool closing: false
    onAboutToHide: closing = true
    onAboutToShow: closing = false

    BottomSheetContainerPlain {
        id: body
        anchors.fill: parent
        enabled: !sheet.closing
        content: sheet.content
        onCloseRequested: sheet.close()
    }
}
