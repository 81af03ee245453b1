import QtQuick
import Qor

// A dashboard grid entry: its picture over the whole card, corners clipped.
ThemeCard {
    id: card
    required property int index
    required property string imageUrl
    // The entry's name: the picture carries it, a screen reader reads it.
    property string name
    mainText: name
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
