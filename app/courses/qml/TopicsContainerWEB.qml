import QtQuick
import Qor

// The topics of a subject, wide: a centred column.
TopicsContainer {
    objectName: "topicsContainerWEB"
    wide: true
}
