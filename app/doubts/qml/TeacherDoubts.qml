import QtQuick
import Qor

// The teacher's doubts, narrow: the wide list at full width.
TeacherDoubtsWEB {
    objectName: "TeacherDoubts"
    wide: false
}
