import QtQuick
import Qor

// The subjects of a course.
LayoutChooser {
    objectName: "ScreenTypeMySubject"
    required property var course

    narrow: "Subjects"
    wide: "SubjectsWEB"
    screenProperties: ({ course: course })
}
