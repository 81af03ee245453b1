import QtQuick
import Qor

// How far a lesson was played: a thin bar under its picture.
Rectangle {
    id: bar
    objectName: "lessonProgressBar"
    required property real share // 0 to 1
    implicitHeight: 4
    color: AppTheme.disabledButton
    Accessible.role: Accessible.ProgressBar
    Accessible.name: qsTr("Watched %1 %").arg(Math.round(share * 100))
    Rectangle {
        width: parent.width * Math.max(0, Math.min(1, bar.share))
        height: parent.height
        color: AppTheme.brandGreen
    }
}
