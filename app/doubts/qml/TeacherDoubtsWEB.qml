import QtQuick
import Qor

// The teacher's doubts, wide.
TeacherDoubtsBody { objectName: "TeacherDoubtsWEB"; wide: true }
