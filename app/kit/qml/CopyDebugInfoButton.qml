import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Qor

// "Copy debug info" under an error: the version, the platform and the last log
// lines go to the clipboard for a problem report.
Button {
    objectName: "copyDebugInfo"
    text: DebugInfo.label
    flat: true
    font.pixelSize: 13
    font.capitalization: Font.MixedCase
    Material.foreground: AppTheme.brandGreen
    onClicked: DebugInfo.copyDebugInfo()
}
