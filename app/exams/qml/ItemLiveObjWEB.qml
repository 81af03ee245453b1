import QtQuick
import Qor

// A live objective test: "Start" takes it, unless it was handed in already.
TestRowCard {
    id: card
    TestRowTop { card: card }
    SubmittedMessage { card: card }
    ThemeButtonSmall {
        objectName: "startButton"
        visible: card.canStart
        width: parent.width
        label: "Start"
        action: () => TestProvider.startObjectiveTest(card.test)
    }
}
