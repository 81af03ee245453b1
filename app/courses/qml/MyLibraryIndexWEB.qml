import QtQuick
import Qor

// The library, wide. Shown on its own (the library route) or inside the side
// tabs; it loads the courses once it is on screen.
Item {
    id: page
    objectName: "myLibraryIndexWEB"
    Rectangle { anchors.fill: parent; color: AppTheme.pageBackground }
    MyLibraryContainerWEB { anchors.fill: parent }
    Component.onCompleted: Qt.callLater(LibraryProvider.getUserCourses)
}
