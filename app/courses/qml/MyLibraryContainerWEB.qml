import QtQuick
import Qor

// The library, wide: the user's courses in a centred column. It has no app bar;
// the home frame around it has one.
LevelList {
    objectName: "myLibraryContainerWEB"
    wide: true
    pageState: LibraryProvider.pageState
    error: LibraryProvider.error
    reload: () => LibraryProvider.getUserCourses()
    model: LibraryProvider.courses
    delegate: MyLibraryItemWEB {}
}
