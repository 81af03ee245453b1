import QtQuick
import Qor

// The library page, narrow. It loads the courses once it is on screen.
MyLibraryContainer {
    objectName: "myLibraryIndex"
    Component.onCompleted: Qt.callLater(LibraryProvider.getUserCourses)
}
