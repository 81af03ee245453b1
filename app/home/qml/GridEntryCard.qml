import QtQuick
import Qor

// A dashboard grid entry: its picture over the whole card, corners clipped.
ThemeCard {
    id: card
    required property int index
    required property string imageUrl
    objectName: "gridEntry"
    elevation: 6
    cornerRadius: 10
    plain: true
    tapAction: () => DashboarProvider.openGridEntry(card.index)

    Rectangle {
        anchors.fill: parent
        radius: 10
        clip: true
        ThemeImageView {
            anchors.fill: parent
            address: card.imageUrl
            fillMode: Image.PreserveAspectCrop
        }
    }
}
