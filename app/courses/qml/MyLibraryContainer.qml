import QtQuick
import Qor

// The library, narrow: the app bar and the user's courses at full width.
BaseScaffold {
    id: page
    objectName: "myLibraryContainer"
    appBar: AppBar { page: page; title: "My Library" }

    LevelList {
        anchors.fill: parent
        pageState: LibraryProvider.pageState
        error: LibraryProvider.error
        reload: () => LibraryProvider.getUserCourses()
        model: LibraryProvider.courses
        delegate: MyLibraryItem {}
    }
}
