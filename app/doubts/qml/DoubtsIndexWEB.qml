import QtQuick
import Qor

// The doubts pane of the wide home.
DoubtContainerWEB {
    objectName: "DoubtsIndexWEB"
}
