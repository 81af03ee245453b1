import QtQuick
import QtQuick.Controls
import Qor

// A sheet of the player: rises from the bottom of the window over everything
// (the full-screen page included), as tall as its rows, and is destroyed once
// closed.
Popup {
    id: sheet
    default property alias rows: column.data

    parent: Overlay.overlay
    x: 0
    width: parent ? parent.width : 0
    y: parent ? parent.height - height : 0
    height: Math.min(column.implicitHeight + topPadding + bottomPadding, parent ? parent.height * 0.9 : 400)
    modal: true
    padding: 0
    topPadding: 8
    bottomPadding: 8
    background: Rectangle {
        color: AppTheme.white
        radius: 10
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 10; color: AppTheme.white }
    }
    enter: Transition { NumberAnimation { property: "y"; from: sheet.parent ? sheet.parent.height : 0; duration: 200 } }
    onClosed: destroy()

    // The rows scroll once they pass the sheet's height. Made as a property of
    // its own: a content item given in place could not hold the rows' id.
    readonly property Flickable rowsView: Flickable {
        clip: true
        contentHeight: column.implicitHeight
        Column {
            id: column
            width: parent.width
        }
    }
    contentItem: rowsView
}
