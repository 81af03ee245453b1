import QtQuick
import Qor

// A live objective test: "Start" takes it, unless it was handed in already.
TestRowCard {
    id: card
    TestRowTop { row: card.row; textScale: card.textScale }
    SubmittedMessage { visible: card.row.submitted; text: card.row.submittedMessage; textScale: card.textScale }
    ThemeButtonSmall {
        objectName: "startButton"
        visible: card.row.canStart
        width: parent.width
        label: "Start"
        action: () => TestProvider.startObjectiveTest(card.test)
    }
}
