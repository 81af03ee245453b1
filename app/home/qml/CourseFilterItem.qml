import QtQuick
import Qor

// A course of a dashboard category, narrow; tapping it opens the course's
// subjects.
CourseRow {
    id: row
    tapAction: () => SubjectsProvider.openCourse(DashboardGridProvider.courses.get(row.index))
}
