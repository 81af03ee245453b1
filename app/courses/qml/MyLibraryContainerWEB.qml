import QtQuick
import Qor

// The library, wide: the user's courses in a centred column. It has no app bar;
// the home frame around it has one. The list is emptied when a load starts, so
// the blank loading state shows only then.
LevelList {
    objectName: "myLibraryContainerWEB"
    wide: true
    loading: LibraryProvider.status === Status.Loading && !LibraryProvider.hasCourses
    hasData: LibraryProvider.status !== Status.Loading && LibraryProvider.hasCourses
    error: LibraryProvider.error
    reload: () => LibraryProvider.getUserCourses()
    model: LibraryProvider.courses
    delegate: MyLibraryItemWEB {}
}
