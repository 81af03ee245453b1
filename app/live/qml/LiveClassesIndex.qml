import QtQuick
import Qor

// The live classes, narrow; loaded each time the page opens.
LiveClassList {
    objectName: "liveClassesIndex"
    classType: ClassType.Live
    wide: false
}
