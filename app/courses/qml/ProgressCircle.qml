import QtQuick
import QtQuick.Shapes
import Qor

// A thin ring filled clockwise from the top to `value` (0 to 1).
Item {
    id: ring
    property real value: 0
    property color colour: AppTheme.brandGreen

    Shape {
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4
        ShapePath {
            strokeColor: "#E0E0E0"; strokeWidth: 3; fillColor: "transparent"
            PathAngleArc { centerX: ring.width / 2; centerY: ring.height / 2
                           radiusX: ring.width / 2 - 2; radiusY: ring.height / 2 - 2; startAngle: 0; sweepAngle: 360 }
        }
        ShapePath {
            strokeColor: ring.colour; strokeWidth: 3; fillColor: "transparent"; capStyle: ShapePath.RoundCap
            PathAngleArc { centerX: ring.width / 2; centerY: ring.height / 2
                           radiusX: ring.width / 2 - 2; radiusY: ring.height / 2 - 2
                           startAngle: -90; sweepAngle: 360 * Math.max(0, Math.min(1, ring.value)) }
        }
    }
}
