import QtQuick
import Qor

// A dashboard grid entry: its picture over the whole card, corners clipped.
ThemeCard {
    id: card
    property int index: 0
    property var entry: DashboarProvider.gridList[index] || ({})
    elevation: 6
    cornerRadius: 10
    plain: true
    tapAction: function () {
        Navigator.push("ScreenTypeDashboardGrids",
                       { courseKind: String(card.entry.id), gridEntry: card.entry, position: card.index })
    }

    Rectangle {
        anchors.fill: parent
        radius: 10
        clip: true
        ThemeImageView {
            anchors.fill: parent
            address: card.entry.image || ""
            fillMode: Image.PreserveAspectCrop
        }
    }
}
