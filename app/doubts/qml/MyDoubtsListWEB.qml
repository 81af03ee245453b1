import QtQuick
import Qor

// The student's doubts, wide.
MyDoubtsListBody { objectName: "MyDoubtsListWEB"; wide: true }
