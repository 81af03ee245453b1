import QtQuick

// A picture from an address; the placeholder in the same fit while it fails.
Image {
    id: picture
    property string address

    source: address
    asynchronous: true
    cache: true
    Image {
        objectName: "placeholder"
        anchors.fill: parent
        visible: picture.status === Image.Error || picture.address.length === 0
        source: "qrc:/Qor/assets/images/no_image_holder.png"
        fillMode: picture.fillMode
    }
}
