import QtQuick
import QtQuick.Controls
import Qor

// The one navigation stack. It carries out the moves the global navigator asks
// for and reports its depth back.
StackView {
    id: stack
    objectName: "pageStack"

    onDepthChanged: Navigator.depth = depth
    // Moves asked for before the stack existed are carried out now.
    Component.onCompleted: Navigator.attach()

    // Pages fade in; a page pushed through `createRoute` slides in from the
    // bottom edge over 300 ms instead.
    property bool slideUpNext: false
    pushEnter: Transition {
        NumberAnimation { property: "y"; from: stack.slideUpNext ? stack.height : 0; to: 0
                          duration: stack.slideUpNext ? 300 : 0; easing.type: Easing.InOutQuad }
        NumberAnimation { property: "opacity"; from: stack.slideUpNext ? 1 : 0; to: 1; duration: 150 }
    }
    pushExit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 1; duration: 150 }
    }
    popEnter: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 1; duration: 150 }
    }
    popExit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150 }
    }

    Connections {
        target: Navigator
        function onNavigate(operation, screen, properties) {
            switch (operation) {
            case Navigator.Push:
                stack.push(screen, properties)
                break
            case Navigator.PushSlideUp:
                stack.slideUpNext = true
                stack.push(screen, properties)
                stack.slideUpNext = false
                break
            case Navigator.Replace:
                if (stack.depth === 0)
                    stack.push(screen, properties, StackView.Immediate)
                else
                    stack.replace(screen, properties)
                break
            case Navigator.ClearAndPush:
                stack.clear(StackView.Immediate)
                stack.push(screen, properties, StackView.Immediate)
                break
            case Navigator.PopAndPush:
                if (stack.depth > 1)
                    stack.pop(StackView.Immediate)
                stack.push(screen, properties)
                break
            case Navigator.Pop:
                if (stack.depth > 1)
                    stack.pop()
                break
            case Navigator.PopToFirst:
                if (stack.depth > 1)
                    stack.pop(null)
                break
            }
        }
    }
}
