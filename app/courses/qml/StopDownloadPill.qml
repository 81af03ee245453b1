import QtQuick
import Qor

// What a row shows while its download runs: a red "Stop Download" pill with a
// stop icon, then a small circle with the shared progress and its percentage.
Row {
    id: pill
    property real progress: 0
    property var stopAction: null

    spacing: 8
    Rectangle {
        objectName: "stopDownload"
        width: stopLabel.implicitWidth + 40
        height: 32
        radius: 16
        color: AppTheme.errorRed
        anchors.verticalCenter: parent.verticalCenter
        Row {
            anchors.centerIn: parent
            spacing: 4
            Image { source: "qrc:/Qor/assets/images/stop.svg"; width: 16; height: 16; sourceSize: Qt.size(16, 16)
                    anchors.verticalCenter: parent.verticalCenter }
            Text { id: stopLabel; text: "Stop Download"; color: AppTheme.white; font.pixelSize: 13 }
        }
        MouseArea { anchors.fill: parent; onClicked: if (pill.stopAction) pill.stopAction() }
    }
    Item {
        width: 40
        height: 40
        ProgressCircle { anchors.fill: parent; value: pill.progress }
        Text {
            objectName: "progressText"
            anchors.centerIn: parent
            text: CourseDetailsProvider.percentText(pill.progress)
            font.pixelSize: 9
        }
    }
}
