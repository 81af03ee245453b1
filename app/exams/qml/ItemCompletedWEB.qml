import QtQuick
import Qor

// A written test in the completed list, or any test of the offline list:
// paper, answer key and marks (narrow rows also show the checked copy).
TestRowCard {
    id: card
    TestRowTop { card: card }
    Row {
        width: parent.width
        spacing: 10
        RowButton {
            card: card
            button: TestRows.Paper
            objectName: "paperButton"
            label: "Paper"
            width: (parent.width - 10) / 2
        }
        RowButton {
            card: card
            button: TestRows.AnswerKey
            objectName: "answerKeyButton"
            label: "Answer Key"
            width: (parent.width - 10) / 2
        }
    }
    Row {
        id: lower
        width: parent.width
        spacing: 10
        readonly property real cell: card.wide ? width : (width - 10) / 2
        RowButton {
            card: card
            button: TestRows.Copy
            objectName: "copyButton"
            label: "View Copy"
            width: lower.cell
            visible: !card.wide
        }
        RowButton {
            card: card
            button: TestRows.Result
            objectName: "resultButton"
            label: "Result"
            width: lower.cell
        }
    }
}
