import QtQuick
import Qor

// A doubt on the teacher's list, wide.
DoubtCard { wide: true; teacher: true }
