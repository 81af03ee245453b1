import QtQuick
import QtQuick.Controls
import Qor

// Plays a stored video file with the standard build of the player component.
// Until the file is open the body is a progress circle (and stays one when the
// file cannot be played).
BaseScaffold {
    id: page
    objectName: "playVideoIndex"
    property string path
    // The lesson the file was downloaded from (its record's keys).
    property var lesson: ({})

    appBar: AppBar {
        title: "Video Player"
        page: page
        trailing: StartOverButton { tracker: state.tracker }
    }

    PlayVideoIndexState {
        id: state
        path: page.path
        lesson: page.lesson
        progress: LessonProgressProvider
        videoSink: view.videoSink
    }
    // After the first frame.
    Component.onCompleted: Qt.callLater(state.open)

    BusyIndicator {
        anchors.centerIn: parent
        visible: !state.controller
        running: visible
    }
    PlayerView {
        id: view
        anchors.fill: parent
        visible: state.controller !== null
        controller: state.controller
    }
}
