import QtQuick
import Qor

// The student's doubts, narrow.
MyDoubtsListBody { objectName: "MyDoubtsList"; wide: false }
