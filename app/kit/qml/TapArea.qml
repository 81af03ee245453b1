import QtQuick
import Qor

// What makes a drawn item (a pill, a row, a circle) a button: it fills its
// parent, takes the pointer's taps, is reached by Tab with the focus ring shown,
// runs on Enter or Space, and a screen reader reads `label` and can press it.
MouseArea {
    id: area
    required property string label
    property real cornerRadius: 4
    signal tapped()

    anchors.fill: parent
    activeFocusOnTab: enabled && visible
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.focusable: true
    Accessible.onPressAction: area.tapped()
    onClicked: area.tapped()
    Keys.onReturnPressed: area.tapped()
    Keys.onEnterPressed: area.tapped()
    Keys.onSpacePressed: area.tapped()

    FocusRing {
        shown: area.activeFocus
        cornerRadius: area.cornerRadius
    }
}
