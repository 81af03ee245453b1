import QtQuick
import Qor

// The live classes of one kind, wide: a centred column of wide cards.
LiveClassesIndex {
    objectName: "liveClassesIndexWEB"
    wide: true
}
