pragma ComponentBehavior: Bound
import QtQuick
import Qor

// "Select Subject" and one card per subject; a tap chooses it, which clears
// the topic and closes the sheet.
Column {
    id: sheet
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
            id: subject
            required property int id
            required property string name
            mainText: subject.name
            objectName: "subject:" + subject.name
            width: ListView.view.width
            implicitHeight: 48 + 5
            tapAction: () => DoubtsProvider.onChangeSubject({ id: subject.id, name: subject.name })
            Text {
                x: 14
                y: 14
                text: subject.name
                font.pixelSize: 16
                color: AppTheme.black
            }
        }
    }
}
