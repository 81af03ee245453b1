import QtQuick
import QtQuick.Controls
import Qor

// "Image Cropper": the picture with a square frame to drag, resize from a
// corner or with the mouse wheel. The check mark attaches the framed square
// as a new picture; the back arrow leaves everything as it was.
BaseScaffold {
    id: page
    objectName: "ImageCropper"
    required property string source
    // The camera's shot goes with the page; a picture of the user's stays.
    Component.onDestruction: DoubtsProvider.cropperClosed(page.source)
    // How far from a corner a press still takes it, in view pixels.
    readonly property real handleReach: 22

    background: Rectangle { color: "#000000" }
    appBar: AppBar {
        page: page
        title: "Image Cropper"
        // The check mark stands where the bar's trailing buttons go (as a
        // child of the bar it can read the page's frame).
        IconButton {
            objectName: "cropConfirm"
            label: "Use the picture"
            anchors.right: parent.right
            y: (56 - height) / 2
            enabled: frame.readable
            icon.source: "qrc:/Qor/assets/images/check.svg"
            icon.color: AppTheme.white
            onClicked: DoubtsProvider.attachCroppedImage(frame.source, frame.square)
        }
    }

    CropFrame { id: frame; source: page.source }

    Image {
        id: picture
        objectName: "cropPicture"
        anchors.fill: parent
        anchors.margins: 24
        anchors.bottomMargin: 56
        fillMode: Image.PreserveAspectFit
        autoTransform: true
        asynchronous: true
        source: frame.readable ? frame.sourceUrl : ""
    }

    // The picture as painted; the frame's pixels times `scale` are view pixels.
    Item {
        id: view
        visible: picture.status === Image.Ready && frame.readable
        x: picture.x + (picture.width - picture.paintedWidth) / 2
        y: picture.y + (picture.height - picture.paintedHeight) / 2
        width: picture.paintedWidth
        height: picture.paintedHeight
        readonly property real scale: frame.readable ? width / frame.pictureSize.width : 1
        readonly property rect box: Qt.rect(frame.square.x * scale, frame.square.y * scale,
                                            frame.square.width * scale, frame.square.height * scale)

        // What will be cut away is dimmed.
        Rectangle { color: "#99000000"; width: parent.width; height: view.box.y }
        Rectangle { color: "#99000000"; y: view.box.y + view.box.height; width: parent.width
                    height: parent.height - y }
        Rectangle { color: "#99000000"; y: view.box.y; width: view.box.x; height: view.box.height }
        Rectangle { color: "#99000000"; x: view.box.x + view.box.width; y: view.box.y
                    width: parent.width - x; height: view.box.height }

        Rectangle {
            objectName: "cropSquare"
            x: view.box.x
            y: view.box.y
            width: view.box.width
            height: view.box.height
            color: "transparent"
            border.color: AppTheme.white
            border.width: 2
            // Thirds, to place the subject.
            Repeater {
                model: 2
                Rectangle { required property int index; x: parent.width * (index + 1) / 3; width: 1
                            height: parent.height; color: "#80FFFFFF" }
            }
            Repeater {
                model: 2
                Rectangle { required property int index; y: parent.height * (index + 1) / 3; height: 1
                            width: parent.width; color: "#80FFFFFF" }
            }
            Repeater {
                model: [Qt.point(0, 0), Qt.point(1, 0), Qt.point(0, 1), Qt.point(1, 1)]
                Rectangle {
                    required property point modelData
                    width: 14
                    height: 14
                    x: modelData.x * parent.width - width / 2
                    y: modelData.y * parent.height - height / 2
                    color: AppTheme.white
                }
            }
        }

        MouseArea {
            // Reaches past the picture's edges so that corners there can be taken.
            anchors.fill: parent
            anchors.margins: -page.handleReach
            acceptedButtons: Qt.LeftButton
            function at(mouse) {
                return Qt.point((mouse.x - page.handleReach) / view.scale, (mouse.y - page.handleReach) / view.scale)
            }
            onPressed: (mouse) => {
                const p = at(mouse)
                mouse.accepted = frame.press(p.x, p.y, page.handleReach / view.scale) !== CropFrame.None
            }
            onPositionChanged: (mouse) => { const p = at(mouse); frame.dragTo(p.x, p.y) }
            onReleased: frame.release()
            onCanceled: frame.release()
            onWheel: (wheel) => frame.zoom(wheel.angleDelta.y / 120)
        }
    }

    Text {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 18
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 32
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: frame.readable ? "Drag the frame to move it; drag a corner or turn the mouse wheel to resize it."
                             : "The picture could not be read."
        font.pixelSize: 13
        color: "#BDBDBD"
    }
}
