import QtQuick
import Qor

// The result of a completed objective test, narrow.
BaseScaffold {
    id: page
    objectName: "ObjectiveResultPage"
    required property int examId
    appBar: AppBar { page: page; title: "Result" }
    ObjectiveResultPageContainer { anchors.fill: parent; examId: page.examId }
}
