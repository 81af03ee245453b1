import QtQuick

// Reports real pointer movement over its parent. Hover events that only
// repeat the same position (the scene changing under a resting pointer) are
// not movements: a resting pointer must let the controls hide.
HoverHandler {
    id: handler
    signal moved()
    property point last: Qt.point(-1, -1)

    onPointChanged: {
        const p = point.position
        if (!hovered || (p.x === last.x && p.y === last.y))
            return
        last = p
        moved()
    }
}
