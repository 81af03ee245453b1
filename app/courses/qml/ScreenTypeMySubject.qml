import QtQuick
import Qor

// The subjects of a course; they are loaded once the page is on screen.
LayoutChooser {
    objectName: "ScreenTypeMySubject"
    required property var course

    narrow: "Subjects"
    wide: "SubjectsWEB"
    screenProperties: ({ course: course })
    onFirstFrame: SubjectsProvider.getSubjects(course.id)
}
