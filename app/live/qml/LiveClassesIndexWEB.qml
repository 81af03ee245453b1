import QtQuick
import Qor

// The live classes, wide; loaded each time the page opens.
LiveClassList {
    objectName: "liveClassesIndexWEB"
    classType: ClassType.Live
    wide: true
}
