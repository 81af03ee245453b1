import QtQuick
import QtQuick.Controls
import Qor

// A topic's video lesson. Its sources are found (by the lesson's id for videos
// kept on the service's video host, else by the YouTube lookup) and the first
// one plays at once; without a source the page closes itself.
BaseScaffold {
    id: page
    objectName: "courseVideoPlayer"
    property string videoUrl
    property string videoType
    property int videoId
    property string lessonTitle
    property string thumbnail

    appBar: AppBar {
        page: page
        trailing: StartOverButton { tracker: state.tracker }
    }

    CourseVideoPlayerState {
        id: state
        videoUrl: page.videoUrl
        videoType: page.videoType
        videoId: page.videoId
        title: page.lessonTitle
        thumbnail: page.thumbnail
        progress: LessonProgressProvider
        sourceProvider: VideoSourceProvider
        onCloseRequested: if (page.StackView.view && page.StackView.view.currentItem === page) Navigator.pop()
    }
    Component.onCompleted: Qt.callLater(state.open)

    // As wide as the window and 9/16 of that high, unless the page is too low
    // for it: then as high as the page, so that nothing runs under the app bar.
    Rectangle {
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height * 16 / 9)
        height: width * 9 / 16
        color: "black"
        PlayerView {
            anchors.fill: parent
            controller: state.controller
        }
    }
}
