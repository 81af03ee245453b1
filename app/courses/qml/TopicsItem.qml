import QtQuick
import Qor

// A topic of a subject; tapping it opens the topic's contents.
PictureTitleRow {
    id: row
    required property var course
    required property var subject
    required property var topic
    width: ListView.view ? ListView.view.width : implicitWidth
    image: topic.image || ""
    title: topic.title || ""
    tapAction: function () {
        Navigator.push("CourseDetails", { course: row.course, subject: row.subject, topic: row.topic })
    }
}
