import QtQuick
import Qor

// A button of a test row; `name` tells TestRows which one was pressed.
ThemeButtonSmall {
    required property var card
    property string name
    objectName: name + "Button"
    action: () => card.press(name)
}
