import QtQuick
import Qor

// A dashboard grid entry: its picture over the whole card, corners clipped.
ThemeCard {
    id: card
    required property int index
    required property var image
    objectName: "gridEntry"
    elevation: 6
    cornerRadius: 10
    plain: true
    tapAction: function () {
        const entry = DashboarProvider.gridList.get(card.index)
        Navigator.push("ScreenTypeDashboardGrids",
                       { courseKind: String(entry.id), gridEntry: entry, position: card.index })
    }

    Rectangle {
        anchors.fill: parent
        radius: 10
        clip: true
        ThemeImageView {
            anchors.fill: parent
            address: card.image || ""
            fillMode: Image.PreserveAspectCrop
        }
    }
}
