import QtQuick
import Qor

// A course of a dashboard category, narrow.
CourseRow {
    width: ListView.view ? ListView.view.width : implicitWidth
}
