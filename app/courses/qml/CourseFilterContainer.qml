import QtQuick
import Qor

// The courses of the selected dashboard category.
LevelList {
    id: list
    objectName: "courseFilterContainer"
    loading: DashboardGridProvider.status === Status.Loading
    hasData: DashboardGridProvider.status !== Status.Loading && DashboardGridProvider.courses.count > 0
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
