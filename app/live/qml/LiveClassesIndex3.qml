import QtQuick
import Qor

// The completed classes, narrow; loaded each time the page opens.
LiveClassList {
    objectName: "liveClassesIndex3"
    classType: ClassType.Completed
    wide: false
}
