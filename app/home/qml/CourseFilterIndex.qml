import QtQuick
import Qor

// The courses of a dashboard category, narrow.
BaseScaffold {
    id: page
    objectName: "courseFilterIndex"
    property string courseKind
    appBar: AppBar { page: page; title: DashboarProvider.selectedGridName }

    CourseFilterContainer { anchors.fill: parent }
}
