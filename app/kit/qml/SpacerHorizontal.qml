import QtQuick

// An empty horizontal gap.
Item {
    property real gap: 0
    implicitWidth: gap
    implicitHeight: 1
}
