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
        CourseFilterItem {}
    }
    Component {
        id: wideRow
        CourseFilterItemWEB {}
    }
}
