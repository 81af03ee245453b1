import QtQuick
import Qor

// The solutions of a completed test, narrow: the circles choose the question.
SolutionsPage {
    objectName: "ObjectiveResultSolutionIndex"
    narrowLayout: true
}
