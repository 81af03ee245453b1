pragma ComponentBehavior: Bound
import QtQuick
import Qor

// The subjects of a course. The chooser around it starts the load.
BaseScaffold {
    id: page
    objectName: "subjectsContainer"
    required property var course
    property bool wide: false
    appBar: AppBar { page: page; title: "Content" }

    LevelList {
        anchors.fill: parent
        wide: page.wide
        pageState: SubjectsProvider.pageState
        error: SubjectsProvider.error
        reload: () => SubjectsProvider.getSubjects(page.course.id)
        model: SubjectsProvider.subjects
        delegate: page.wide ? wideRow : narrowRow
    }
    Component {
        id: narrowRow
        CourseSubjectItem { course: page.course }
    }
    Component {
        id: wideRow
        CourseSubjectItemWEB { course: page.course }
    }
}
