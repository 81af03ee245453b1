import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Qor

// A white box with the brand-green spinner, and under it how much of a file
// being sent has gone out.
Rectangle {
    id: box
    readonly property bool sending: Api.sentPercent >= 0
    width: sending ? 76 : 60
    height: sending ? 84 : 60
    radius: 8
    color: AppTheme.white

    BusyIndicator {
        x: (box.width - width) / 2
        y: 12
        width: 36
        height: 36
        running: box.visible
        Material.accent: AppTheme.brandGreen
    }
    Text {
        objectName: "sentPercent"
        visible: box.sending
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10
        text: Api.sentPercent + "%"
        font.pixelSize: 14
        font.weight: Font.Medium
        color: AppTheme.black
    }
}
