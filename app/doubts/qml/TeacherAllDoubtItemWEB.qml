import QtQuick
import Qor

// A doubt on the teacher's list: the student's card with its subject and time
// lines always shown.
DoubtListContainerWEB {
    teacher: true
}
