import QtQuick
import Qor

// The result of a completed objective test, wide.
BaseScaffold {
    id: page
    objectName: "ObjectiveResultPageWEB"
    required property allTestRes test
    appBar: AppBar { page: page; title: "Result" }
    ObjectiveResultPageContainerWEB { anchors.fill: parent; test: page.test }
}
