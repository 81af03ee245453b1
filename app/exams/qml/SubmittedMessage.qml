import QtQuick
import Qor

// Why a live test cannot be taken again, in bold red.
Text {
    objectName: "submittedMessage"
    property real textScale: 1
    width: parent ? parent.width : implicitWidth
    wrapMode: Text.Wrap
    color: AppTheme.errorRed
    font.bold: true
    font.pixelSize: 14 * textScale
}
