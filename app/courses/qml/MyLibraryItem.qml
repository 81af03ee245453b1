import QtQuick
import Qor

// A course of the library, narrow.
CourseRow {
    width: ListView.view ? ListView.view.width : implicitWidth
}
