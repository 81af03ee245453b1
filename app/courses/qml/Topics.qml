import QtQuick
import Qor

// The topics page, narrow.
TopicsContainer {
    objectName: "topics"
}
