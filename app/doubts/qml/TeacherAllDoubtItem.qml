import QtQuick
import Qor

// A doubt on the teacher's list, narrow.
DoubtCard { wide: false; teacher: true }
