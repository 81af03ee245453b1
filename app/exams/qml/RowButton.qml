import QtQuick
import Qor

// A button of a test row; `button` tells TestRows which one was pressed.
ThemeButtonSmall {
    id: rowButton
    required property TestRowCard card
    required property int button
    action: () => rowButton.card.press(rowButton.button)
}
