import QtQuick
import Qor

// The result's content on a wide window.
ResultPageBody {
    objectName: "ObjectiveResultPageContainerWEB"
}
