import QtQuick
import Qor

// The topics page, wide.
TopicsContainerWEB {
    objectName: "topicsWEB"
}
