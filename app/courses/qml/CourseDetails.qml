import QtQuick
import Qor

// The contents page of a topic (one layout for every width).
CourseDetailsContainer {
    objectName: "courseDetails"
}
