pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Qor

// The marks of a written or offline test as the service sent them: total and
// obtained marks, the teacher's remark and, for a written test, the checked
// copy. It asks after its first frame, and again when pulled down or retried.
BaseScaffold {
    id: page
    objectName: "TestMarks"
    // The test's id in its list (TestRows::pageId): its exam, or an offline
    // test's record number.
    required property int testId
    property bool offline: false

    function load() { TestRows.loadMarks(opened.test, page.offline) }

    ListedTest {
        id: opened
        rows: TestRows
        list: page.offline ? TestRows.Offline : TestRows.Completed
        testId: page.testId
    }
    Timer { interval: 0; running: true; onTriggered: page.load() }

    appBar: AppBar { page: page; title: "Test Marks" }

    component Figure: Column {
        id: figure
        required property string label
        required property int value
        required property string icon
        spacing: 8
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 64
            height: 64
            radius: 32
            color: "#E8F5E9"
            Image {
                anchors.centerIn: parent
                width: 32
                height: 32
                sourceSize.width: 32
                sourceSize.height: 32
                source: "qrc:/Qor/assets/images/" + figure.icon
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: figure.label
            font.pixelSize: 14
            color: AppTheme.secondaryText
        }
        Text {
            objectName: "marks_" + figure.label
            anchors.horizontalCenter: parent.horizontalCenter
            text: figure.value
            font.pixelSize: 22
            font.bold: true
            color: AppTheme.black
        }
    }

    BaseUiContainer {
        id: marksState
        anchors.fill: parent
        pageState: TestProvider.marksState
        error: TestProvider.error
        fallback: "Something went wrong."
        retry: page.load
        // Shown with content only, its one row made anew (scrolled to the
        // top) with each load, as the container's own content would be; it
        // is made here so that the row names this page's own ids.
        RefreshListView {
            id: marksList
            objectName: "marksContent"
            anchors.fill: parent
            visible: marksState.pageState === PageState.Content
            model: marksList.visible ? 1 : 0
            onRefresh: page.load()
            delegate: Item {
                id: marks
                readonly property real columnWidth: Math.min(Window.width * 0.7, 550)
                width: marksList.width
                height: column.implicitHeight + 48
                Column {
                    id: column
                    x: (marks.width - marks.columnWidth) / 2
                    y: 24
                    width: marks.columnWidth
                    spacing: 16

                    Text {
                        objectName: "marksCourse"
                        visible: text.length > 0
                        width: parent.width
                        text: opened.courseName
                        font.pixelSize: 18
                        font.bold: true
                        wrapMode: Text.Wrap
                        color: AppTheme.black
                    }
                    Text {
                        objectName: "marksTestName"
                        visible: text.length > 0
                        width: parent.width
                        text: opened.examName
                        font.pixelSize: 16
                        font.weight: Font.Medium
                        wrapMode: Text.Wrap
                        color: AppTheme.black
                    }
                    Row {
                        width: parent.width
                        Figure {
                            width: parent.width / 2
                            label: "Total Marks"
                            value: TestProvider.marksTotal
                            icon: "test.svg"
                        }
                        Figure {
                            width: parent.width / 2
                            label: "Obtained Marks"
                            value: TestProvider.marksObtained
                            icon: "trophy.png"
                        }
                    }
                    ThemeButton {
                        objectName: "checkedCopy"
                        visible: !page.offline
                        width: parent.width
                        fullWidth: true
                        desktop: true
                        label: "Checked Copy"
                        action: () => TestRows.openCheckedCopy()
                    }
                    Text {
                        objectName: "remark"
                        visible: TestProvider.marksHaveRemark
                        width: parent.width
                        text: "Remark: " + TestProvider.marksRemark
                        font.pixelSize: 16
                        wrapMode: Text.Wrap
                        color: AppTheme.black
                    }
                }
            }
        }
    }
}
