import QtQuick
import Qor

// The page of the running objective test, wide or narrow by the window's width.
// It keeps the current question across a layout swap; it starts at the first
// question each time the page opens.
LayoutChooser {
    id: index
    objectName: "ObjectiveTestIndex"
    property int current: 0

    narrow: "ObjectiveTest"
    wide: "ObjectiveTestWEB"
    screenProperties: ({ host: index })
    onFirstFrame: TestProvider.markViewed(0)

    function go(question) {
        if (question >= 0 && question < TestProvider.questionCount)
            current = question
    }

    Component.onCompleted: TestProvider.testPageOpened()
    Component.onDestruction: TestProvider.testPageClosed()
}
