import QtQuick
import Qor

// A subject of a course; tapping it opens the subject's topics.
PictureTitleRow {
    id: row
    required property var course
    required property int index
    width: ListView.view ? ListView.view.width : implicitWidth
    tapAction: function () {
        Navigator.push("ScreenTypeTopics", { course: row.course, subject: row.ListView.view.model.get(row.index) })
    }
}
