import QtQuick
import QtQuick.Window

// A square picture, 20 % of the window width but at most 200, covering its
// square; the placeholder while it loads and when it fails.
Item {
    id: view
    property string address
    width: Math.min(Window.width * 0.2, 200)
    height: width

    Image {
        id: picture
        anchors.fill: parent
        source: view.address
        asynchronous: true
        cache: true
        fillMode: Image.PreserveAspectCrop
        clip: true
    }
    Image {
        objectName: "placeholder"
        anchors.fill: parent
        visible: picture.status !== Image.Ready
        source: "qrc:/Qor/assets/images/no_image_holder.png"
        fillMode: Image.PreserveAspectCrop
    }
}
