pragma ComponentBehavior: Bound
import QtQuick
import Qor

// The topics of a course's subject. The chooser around it starts the load.
BaseScaffold {
    id: page
    objectName: "topicsContainer"
    required property var course
    required property var subject
    property bool wide: false
    appBar: AppBar { page: page; title: "Topics" }

    LevelList {
        anchors.fill: parent
        wide: page.wide
        pageState: TopicsProvider.pageState
        error: TopicsProvider.error
        reload: () => TopicsProvider.getTopics(page.course.id, page.subject.subjectId)
        model: TopicsProvider.topics
        delegate: page.wide ? wideRow : narrowRow
    }
    Component {
        id: narrowRow
        TopicsItem { course: page.course; subject: page.subject }
    }
    Component {
        id: wideRow
        TopicsItemWEB { course: page.course; subject: page.subject }
    }
}
