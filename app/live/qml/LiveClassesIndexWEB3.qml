import QtQuick
import Qor

// The completed classes, wide; loaded each time the page opens.
LiveClassList {
    objectName: "liveClassesIndexWEB3"
    classType: ClassType.Completed
    wide: true
}
