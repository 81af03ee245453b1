import QtQuick
import Qor

// A subject of a course, wide.
CourseSubjectItem {
    pictureSize: 100
}
