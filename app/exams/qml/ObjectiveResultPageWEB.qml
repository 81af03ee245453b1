import QtQuick
import Qor

// The result of a completed objective test, wide.
BaseScaffold {
    id: page
    objectName: "ObjectiveResultPageWEB"
    required property int examId
    appBar: AppBar { page: page; title: "Result" }
    ObjectiveResultPageContainerWEB { anchors.fill: parent; examId: page.examId }
}
