import QtQuick
import Qor

// The student's doubts, narrow: the wide list at full width, scaled to the screen.
MyDoubtsListWEB {
    objectName: "MyDoubtsList"
    wide: false
}
