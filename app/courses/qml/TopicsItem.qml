import QtQuick
import Qor

// A topic of a subject; tapping it opens the topic's contents.
PictureTitleRow {
    id: row
    required property var course
    required property var subject
    required property int index
    width: ListView.view ? ListView.view.width : implicitWidth
    tapAction: function () {
        Navigator.push("CourseDetails",
                       { course: row.course, subject: row.subject, topic: row.ListView.view.model.get(row.index) })
    }
}
