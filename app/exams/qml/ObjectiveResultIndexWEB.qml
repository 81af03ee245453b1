import QtQuick
import Qor

// An objective test in the upcoming or completed list; the completed one
// leads to its result.
TestRowCard {
    id: card
    TestRowTop { card: card }
    RowButton {
        card: card
        button: TestRows.Result
        objectName: "resultButton"
        label: "Result"
        width: parent.width
        visible: card.showResult
    }
}
