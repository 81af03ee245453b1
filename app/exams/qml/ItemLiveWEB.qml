import QtQuick
import Qor

// A live written test: read the paper and upload the answer copy, or, once a
// copy is in, look at it.
TestRowCard {
    id: card
    TestRowTop { card: card }
    RowButton {
        card: card
        button: TestRows.Copy
        objectName: "copyButton"
        label: "View Copy"
        width: parent.width
        visible: card.submitted
    }
    SubmittedMessage { card: card }
    Row {
        visible: !card.submitted
        width: parent.width
        spacing: 10
        RowButton {
            card: card
            button: TestRows.Paper
            objectName: "paperButton"
            label: "Paper"
            width: (parent.width - 10) / 2
        }
        ThemeButtonSmall {
            objectName: "uploadButton"
            width: (parent.width - 10) / 2
            label: "Upload"
            action: () => picker.choose()
        }
    }
    ThemeFileDialog {
        id: picker
        title: "Answer copy"
        nameFilters: ["PDF (*.pdf)"]
        onAccepted: TestRows.upload(card.test, selectedFile)
    }
}
