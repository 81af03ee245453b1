import QtQuick
import QtQuick.Controls
import QtQuick.Window

// A list inside a sheet or a dialog: as tall as its rows up to `maxHeight`,
// then it scrolls. Only the rows in view exist, however many the service sent
// (a sheet of forty thousand qualities made forty thousand cards).
ListView {
    id: list
    property real maxHeight: (Window.height > 0 ? Window.height : 600) * 0.6
    height: Math.min(contentHeight, maxHeight)
    interactive: contentHeight > height
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar { policy: list.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }
}
