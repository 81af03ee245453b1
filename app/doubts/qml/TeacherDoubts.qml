import QtQuick
import Qor

// The teacher's doubts, narrow.
TeacherDoubtsBody { objectName: "TeacherDoubts"; wide: false }
