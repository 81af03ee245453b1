import QtQuick
import Qor

// The courses of the selected dashboard category.
LevelList {
    id: list
    objectName: "courseFilterContainer"
    pageState: DashboardGridProvider.pageState
    error: DashboardGridProvider.error
    reload: () => DashboardGridProvider.getCourses(DashboarProvider.selectedGridId)
    model: DashboardGridProvider.courses
    delegate: wide ? wideRow : narrowRow
    Component {
        id: narrowRow
        CourseFilterItem {
            required property var modelData
            course: modelData || ({})
        }
    }
    Component {
        id: wideRow
        CourseFilterItemWEB {
            required property var modelData
            course: modelData || ({})
        }
    }
}
