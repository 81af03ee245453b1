import QtQuick
import QtQuick.Controls
import Qor

// A small raised button in a given colour, as narrow as its label. The button
// sits inside a plain item because Qt Quick Controls' buttons keep the name
// `action` for themselves.
Item {
    id: root
    property string label
    property color colour: AppTheme.brandGreen
    // What a press does besides `clicked`: a function or null (a var: Qt 6.4
    // has no function-typed properties).
    property var action: null
    readonly property alias down: button.down
    signal clicked()

    implicitWidth: button.implicitWidth
    implicitHeight: button.implicitHeight

    Button {
        id: button
        anchors.fill: parent
        text: root.label
        Accessible.name: root.label
        onClicked: {
            root.clicked()
            if (root.action)
                root.action()
        }
        leftPadding: 16
        rightPadding: 16
        topPadding: 8
        bottomPadding: 8
        topInset: 0
        bottomInset: 0
        contentItem: Text {
            text: button.text
            color: AppTheme.white
            font.pixelSize: 14
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle { radius: 4; color: root.colour; opacity: button.down ? 0.85 : 1 }
        FocusRing { shown: button.visualFocus; cornerRadius: 4 }
    }
}
