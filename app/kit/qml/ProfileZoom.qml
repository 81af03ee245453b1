import QtQuick
import Qor

// A picture that can be zoomed and moved, starting at half its contained size.
BaseScaffold {
    id: page
    property string address

    appBar: AppBar { page: page }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: Math.max(width, picture.width * picture.scale)
        contentHeight: Math.max(height, picture.height * picture.scale)
        clip: true

        Image {
            id: picture
            anchors.centerIn: parent
            width: flick.width
            height: flick.height
            source: page.address
            fillMode: Image.PreserveAspectFit
            asynchronous: true
            scale: 0.5
        }
        PinchHandler { target: picture; minimumScale: 0.25; maximumScale: 8 }
        WheelHandler {
            onWheel: (event) => picture.scale = Math.max(0.25, Math.min(8, picture.scale * (event.angleDelta.y > 0 ? 1.1 : 0.9)))
        }
    }
    Image {
        anchors.centerIn: parent
        visible: picture.status === Image.Loading
        source: "qrc:/Qor/assets/images/image.svg"
        width: 48
        height: 48
    }
}
