import QtQuick
import Qor

// The solutions of a completed test, wide.
SolutionsPage {
    objectName: "ObjectiveResultSolutionIndexWEB"
    narrowLayout: false
}
