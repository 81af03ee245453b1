import QtQuick
import Qor

// The subjects page, wide.
SubjectsContainerWEB {
    objectName: "subjectsWEB"
}
