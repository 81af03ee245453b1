import QtQuick
import Qor

// A course of a dashboard category, wide.
CourseRow {
    width: ListView.view ? ListView.view.width : implicitWidth
    pictureSize: 100
}
