import QtQuick
import Qor

// An objective test in the upcoming or completed list; the completed one
// leads to its result.
TestRowCard {
    id: card
    TestRowTop { row: card.row; textScale: card.textScale }
    RowButton { card: card; name: "result"; label: "Result"; width: parent.width; visible: card.row.showResult }
}
