import QtQuick
import Qor

// A thin ring filled clockwise from the top to `value` (0 to 1).
Canvas {
    id: ring
    property real value: 0
    property color colour: AppTheme.brandGreen

    onValueChanged: requestPaint()
    onColourChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const r = Math.min(width, height) / 2 - 2
        if (r <= 0)
            return
        ctx.lineWidth = 3
        ctx.strokeStyle = "#E0E0E0"
        ctx.beginPath()
        ctx.arc(width / 2, height / 2, r, 0, 2 * Math.PI)
        ctx.stroke()
        const part = Math.max(0, Math.min(1, value))
        if (part <= 0)
            return
        ctx.strokeStyle = colour
        ctx.lineCap = "round"
        ctx.beginPath()
        ctx.arc(width / 2, height / 2, r, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * part)
        ctx.stroke()
    }
}
