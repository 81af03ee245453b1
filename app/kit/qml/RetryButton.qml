import QtQuick
import QtQuick.Controls
import Qor

// The round brand-green retry button with a white replay icon.
RoundButton {
    objectName: "retryButton"
    width: 50
    height: 50
    radius: 25
    icon.source: "qrc:/Qor/assets/images/replay.svg"
    icon.color: AppTheme.white
    background: Rectangle { radius: 25; color: AppTheme.brandGreen }
}
