import QtQuick
import Qor

// The subjects page, narrow.
SubjectsContainer {
    objectName: "subjects"
}
