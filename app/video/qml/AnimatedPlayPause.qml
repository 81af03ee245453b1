import QtQuick

// The play and pause shapes, turning into each other over 400 ms.
Item {
    id: root
    property bool playing
    property real size: 32
    property color color: "white"

    implicitWidth: size
    implicitHeight: size

    PlayerIcon {
        anchors.centerIn: parent
        name: "play"
        size: root.size
        color: root.color
        opacity: root.playing ? 0 : 1
        rotation: root.playing ? 90 : 0
        Behavior on opacity { NumberAnimation { duration: 400 } }
        Behavior on rotation { NumberAnimation { duration: 400; easing.type: Easing.InOutQuad } }
    }
    PlayerIcon {
        anchors.centerIn: parent
        name: "pause"
        size: root.size
        color: root.color
        opacity: root.playing ? 1 : 0
        rotation: root.playing ? 0 : -90
        Behavior on opacity { NumberAnimation { duration: 400 } }
        Behavior on rotation { NumberAnimation { duration: 400; easing.type: Easing.InOutQuad } }
    }
}
