import QtQuick
import Qor

// The upcoming classes, wide; loaded each time the page opens.
LiveClassList {
    objectName: "liveClassesIndexWEB2"
    classType: ClassType.Upcoming
    wide: true
}
