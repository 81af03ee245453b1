import QtQuick
import Qor

// The subjects of a course, wide: a centred column.
SubjectsContainer {
    objectName: "subjectsContainerWEB"
    wide: true
}
