import QtQuick
import Qor

// A course of a dashboard category, wide.
CourseFilterItem {
    pictureSize: 100
}
