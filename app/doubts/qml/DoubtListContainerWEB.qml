import QtQuick
import Qor

// A student's doubt card, wide.
DoubtCard { wide: true; teacher: false }
