import QtQuick
import Qor

// The topics of a course's subject; they are loaded once the page is on screen.
LayoutChooser {
    objectName: "ScreenTypeTopics"
    required property var course
    required property var subject

    narrow: "Topics"
    wide: "TopicsWEB"
    screenProperties: ({ course: course, subject: subject })
    onFirstFrame: TopicsProvider.getTopics(course.id, subject.subjectId)
}
