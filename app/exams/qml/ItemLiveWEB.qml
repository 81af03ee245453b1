import QtQuick
import QtQuick.Dialogs
import Qor

// A live written test: read the paper and upload the answer copy, or, once a
// copy is in, look at it.
TestRowCard {
    id: card
    TestRowTop { row: card.row; textScale: card.textScale }
    RowButton { card: card; name: "copy"; label: "View Copy"; width: parent.width; visible: card.row.submitted }
    SubmittedMessage { visible: card.row.submitted; text: card.row.submittedMessage; textScale: card.textScale }
    Row {
        visible: !card.row.submitted
        width: parent.width
        spacing: 10
        RowButton { card: card; name: "paper"; label: "Paper"; width: (parent.width - 10) / 2 }
        ThemeButtonSmall {
            objectName: "uploadButton"
            width: (parent.width - 10) / 2
            label: "Upload"
            action: () => picker.open()
        }
    }
    FileDialog {
        id: picker
        title: "Answer copy"
        nameFilters: ["PDF (*.pdf)"]
        onAccepted: TestRows.upload(card.test, selectedFile)
    }
}
