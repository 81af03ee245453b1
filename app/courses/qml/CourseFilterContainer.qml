import QtQuick
import Qor

// The courses of the selected dashboard category.
LevelList {
    id: list
    objectName: "courseFilterContainer"
    loading: DashboardGridProvider.status === Status.Loading
    hasData: DashboardGridProvider.status !== Status.Loading && DashboardGridProvider.courses.length > 0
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
