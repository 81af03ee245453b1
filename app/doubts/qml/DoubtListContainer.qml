import QtQuick
import Qor

// A student's doubt card, narrow.
DoubtCard { wide: false; teacher: false }
