pragma ComponentBehavior: Bound
import QtQuick
import Qor

// The banner carousel: one banner a view, turning every 3 seconds with a
// 1-second animation and wrapping round; it can be swiped. It only turns while
// it is visible, so a covered home costs nothing.
Item {
    id: slider
    property var banners: null // a list of banners; none shows nothing
    readonly property int bannerCount: banners ? banners.count : 0
    property bool desktop: false
    // The page it opens on; afterwards it turns by itself and reports each turn
    // through pageChanged (the home keeps the page both carousels start from).
    property int currentPage: 0
    signal pageChanged(int position)
    readonly property alias turning: turner.running
    // Where the picture shown ends, from the carousel's top; the dots sit over it.
    property real pictureBottom: height

    implicitHeight: AppTheme.sliderHeight(width, desktop)
    visible: bannerCount > 0
    height: visible ? implicitHeight : 0

    // The view is as wide as one picture, so that mid-turn the two pictures
    // touch, as the pages of a swipe view do (a wider view would leave the
    // band beside a 600-wide picture between them).
    PathView {
        id: view
        anchors.horizontalCenter: parent.horizontalCenter
        width: slider.desktop ? Math.min(600, parent.width) : parent.width
        height: parent.height
        model: slider.banners
        pathItemCount: 3
        preferredHighlightBegin: 0.5
        preferredHighlightEnd: 0.5
        highlightRangeMode: PathView.StrictlyEnforceRange
        highlightMoveDuration: 1000
        snapMode: PathView.SnapOneItem
        clip: true
        interactive: slider.bannerCount > 1
        Component.onCompleted: currentIndex = Math.min(slider.currentPage, Math.max(0, count - 1))
        onCurrentIndexChanged: slider.pageChanged(currentIndex)
        path: Path {
            startX: -view.width; startY: view.height / 2
            PathLine { x: 2 * view.width; y: view.height / 2 }
        }
        delegate: Item {
            id: banner
            required property string imageUrl
            width: view.width
            height: view.height
            // The banner shown tells the dots where its picture ends: a picture
            // fitted to the width leaves bands of the page above and below it.
            Binding {
                when: banner.PathView.isCurrentItem
                target: slider
                property: "pictureBottom"
                value: picture.y + (picture.height + picture.shownHeight) / 2
            }
            ThemeImageView {
                id: picture
                // Until it has loaded (and when it fails), the whole height.
                readonly property real shownHeight: picture.paintedHeight > 0
                                                    ? Math.min(picture.paintedHeight, picture.height) : picture.height
                anchors.centerIn: parent
                width: parent.width
                height: parent.height
                address: banner.imageUrl
                fillMode: Image.PreserveAspectFit
            }
        }
    }

    Timer {
        id: turner
        interval: 3000
        repeat: true
        running: slider.visible && slider.bannerCount > 1 && slider.Window.window !== null
                 && slider.Window.window.visibility !== Window.Hidden && !view.moving
        onTriggered: view.incrementCurrentIndex()
    }

    // One dot per banner, over the picture's bottom edge, 10 above it; a
    // list, so a carousel of thousands makes only the dots that fit, and they
    // follow the banner shown.
    ListView {
        objectName: "sliderDots"
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.min(slider.pictureBottom, slider.height) - 10 - height
        width: Math.max(0, Math.min(slider.bannerCount * 16 - 8, slider.width - 20))
        height: 8
        orientation: ListView.Horizontal
        interactive: false
        spacing: 8
        model: slider.bannerCount
        currentIndex: view.currentIndex
        highlightFollowsCurrentItem: false
        onCurrentIndexChanged: positionViewAtIndex(currentIndex, ListView.Contain)
        delegate: Rectangle {
            id: dot
            required property int index
            width: 8
            height: 8
            radius: 4
            color: dot.index === view.currentIndex ? AppTheme.brandGreen : AppTheme.pageBackground
            Behavior on color { ColorAnimation { duration: 300; easing.type: Easing.InOutQuad } }
        }
    }
}
