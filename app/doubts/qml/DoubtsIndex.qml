import QtQuick
import Qor

// The doubts tab of the narrow home.
DoubtContainer {
    objectName: "DoubtsIndex"
}
