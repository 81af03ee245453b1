import QtQuick
import QtQuick.Controls
import Qor

// A small raised button in a given colour, as narrow as its label.
Button {
    id: button
    property string label
    property color colour: AppTheme.brandGreen
    property var action: null

    text: label
    onClicked: if (typeof action === "function") action()
    leftPadding: 16
    rightPadding: 16
    topPadding: 8
    bottomPadding: 8
    contentItem: Text {
        text: button.text
        color: AppTheme.white
        font.pixelSize: 14
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle { radius: 4; color: button.colour; opacity: button.down ? 0.85 : 1 }
}
