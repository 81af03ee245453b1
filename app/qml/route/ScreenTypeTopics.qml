import QtQuick
import Qor

// The topics of a course's subject.
LayoutChooser {
    objectName: "ScreenTypeTopics"
    required property var course
    required property var subject

    narrow: "Topics"
    wide: "TopicsWEB"
    screenProperties: ({ course: course, subject: subject })
}
