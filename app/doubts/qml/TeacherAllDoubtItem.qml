import QtQuick
import Qor

// A doubt on the teacher's list, narrow: scaled to the screen.
DoubtListContainerWEB {
    teacher: true
    wide: false
}
