import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Qor

// A white box with the brand-green spinner.
Rectangle {
    width: 60
    height: 60
    radius: 8
    color: AppTheme.white

    BusyIndicator {
        anchors.fill: parent
        anchors.margins: 12
        running: parent.visible
        Material.accent: AppTheme.brandGreen
    }
}
