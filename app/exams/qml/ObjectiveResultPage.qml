import QtQuick
import Qor

// The result of a completed objective test, narrow.
BaseScaffold {
    id: page
    objectName: "ObjectiveResultPage"
    required property allTestRes test
    appBar: AppBar { page: page; title: "Result" }
    ObjectiveResultPageContainer { anchors.fill: parent; test: page.test }
}
