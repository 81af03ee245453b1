import QtQuick
import Qor

// A subject of a course; tapping it opens the subject's topics.
PictureTitleRow {
    id: row
    required property var course
    required property var subject
    width: ListView.view ? ListView.view.width : implicitWidth
    image: subject.image || ""
    title: subject.title || ""
    tapAction: function () { Navigator.push("ScreenTypeTopics", { course: row.course, subject: row.subject }) }
}
