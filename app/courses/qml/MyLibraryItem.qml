import QtQuick
import Qor

// A course of the library, narrow; tapping it opens the course's subjects.
CourseRow {
    id: row
    tapAction: () => SubjectsProvider.openCourse(LibraryProvider.courses.get(row.index))
}
