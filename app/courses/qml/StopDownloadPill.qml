import QtQuick
import Qor

// What a row shows while its download runs: a red "Stop Download" pill with a
// stop icon, then a small circle with the shared progress and its percentage.
Row {
    id: pill
    property real progress: 0
    signal stopped()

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
            Image {
                anchors.verticalCenter: parent.verticalCenter
                source: "qrc:/Qor/assets/images/stop.svg"
                width: 16
                height: 16
                sourceSize.width: 16
                sourceSize.height: 16
            }
            Text { id: stopLabel; text: "Stop Download"; color: AppTheme.white; font.pixelSize: 13 }
        }
        TapArea { label: stopLabel.text; cornerRadius: 16; onTapped: pill.stopped() }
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
