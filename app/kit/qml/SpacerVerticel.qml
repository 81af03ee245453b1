import QtQuick
import Qor

// An empty vertical gap, fixed or scaled.
Item {
    property real gap: 0
    property bool fixed: false
    implicitWidth: 1
    implicitHeight: fixed ? gap : gap * ScreenUtil.scale
}
