import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qor

// The raised brand-green button; it looks disabled when it has no action.
Button {
    id: button
    property string label
    property var action: null
    property real textSize: 16
    property real cornerRadius: 6
    property bool fullWidth: false
    property bool desktop: false
    readonly property real unit: desktop ? 1 : ScreenUtil.scale

    text: label
    enabled: typeof action === "function"
    onClicked: action()
    implicitHeight: fullWidth ? 45 : implicitContentHeight + topPadding + bottomPadding
    leftPadding: 16 * unit
    rightPadding: 16 * unit
    topPadding: (desktop ? 15 : 8) * unit
    bottomPadding: (desktop ? 15 : 8) * unit
    Layout.fillWidth: fullWidth

    contentItem: Text {
        text: button.text
        color: AppTheme.white
        font.bold: true
        font.pixelSize: button.textSize * (button.desktop ? 1 : ScreenUtil.scale)
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: button.cornerRadius * button.unit
        color: button.enabled ? AppTheme.brandGreen : AppTheme.disabledButton
        opacity: button.down ? 0.85 : 1
    }
}
