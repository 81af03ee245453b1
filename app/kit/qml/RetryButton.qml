import QtQuick
import QtQuick.Controls
import Qor

// The round brand-green retry button with a white replay icon.
RoundButton {
    id: button
    objectName: "retryButton"
    Accessible.name: "Retry"
    ToolTip.text: "Retry"
    ToolTip.visible: hovered || visualFocus
    ToolTip.delay: hovered ? 600 : 0
    width: 50
    height: 50
    radius: 25
    icon.source: "qrc:/Qor/assets/images/replay.svg"
    icon.color: AppTheme.white
    background: Rectangle { radius: 25; color: AppTheme.brandGreen }
    FocusRing { shown: button.visualFocus; cornerRadius: 25 }
}
