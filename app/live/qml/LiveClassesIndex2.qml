import QtQuick
import Qor

// The upcoming classes, narrow; loaded each time the page opens.
LiveClassList {
    objectName: "liveClassesIndex2"
    classType: ClassType.Upcoming
    wide: false
}
