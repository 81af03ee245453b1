import QtQuick
import Qor

// A written test in the completed list, or any test of the offline list:
// paper, answer key and marks (narrow rows also show the checked copy).
TestRowCard {
    id: card
    TestRowTop { row: card.row; textScale: card.textScale }
    Row {
        width: parent.width
        spacing: 10
        RowButton { card: card; name: "paper"; label: "Paper"; width: (parent.width - 10) / 2 }
        RowButton { card: card; name: "answerKey"; label: "Answer Key"; width: (parent.width - 10) / 2 }
    }
    Row {
        width: parent.width
        spacing: 10
        readonly property real cell: card.wide ? width : (width - 10) / 2
        RowButton { card: card; name: "copy"; label: "View Copy"; width: parent.cell; visible: !card.wide }
        RowButton { card: card; name: "result"; label: "Result"; width: parent.cell }
    }
}
