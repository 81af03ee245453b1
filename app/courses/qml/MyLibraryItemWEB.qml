import QtQuick
import Qor

// A course of the library, wide.
CourseRow {
    width: ListView.view ? ListView.view.width : implicitWidth
    pictureSize: 100
}
