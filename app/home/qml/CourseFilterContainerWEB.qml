import QtQuick
import Qor

// The courses of the selected dashboard category, wide: a centred column.
CourseFilterContainer {
    objectName: "courseFilterContainerWEB"
    wide: true
}
