import QtQuick
import Qor

// "Select Subject" and one card per subject; a tap chooses it (and clears the topic).
Column {
    id: sheet
    signal chosen()
    width: parent ? parent.width : 0
    spacing: 8

    Text {
        text: "Select Subject"
        font.pixelSize: 18
        font.bold: true
        color: AppTheme.black
    }
    Rectangle { width: parent.width; height: 1; color: AppTheme.fieldBorder }
    BoundedList {
        objectName: "subjectList"
        width: sheet.width
        spacing: 8
        model: DoubtsProvider.subjects
        delegate: ThemeCard {
            required property var model
            objectName: "subject:" + model.name
            width: ListView.view.width
            implicitHeight: 48 + 5
            tapAction: () => {
                DoubtsProvider.onChangeSubject({ id: model.id, name: model.name })
                sheet.chosen()
            }
            Text {
                x: 14
                y: 14
                text: model.name || ""
                font.pixelSize: 16
                color: AppTheme.black
            }
        }
    }
}
