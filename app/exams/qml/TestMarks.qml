import QtQuick
import QtQuick.Window
import Qor

// The marks of a written or offline test as the service sent them: total and
// obtained marks, the teacher's remark and, for a written test, the checked
// copy. It asks after its first frame, and again when pulled down or retried.
BaseScaffold {
    id: page
    objectName: "TestMarks"
    // The list's record of the test.
    required property allTestRes test
    property bool offline: false
    readonly property var marks: TestProvider.marks
    readonly property var row: TestRows.row(page.offline ? "offline" : "completed", page.test)

    function load() { TestRows.loadMarks(page.test, page.offline) }
    Component.onCompleted: Qt.callLater(page.load)

    appBar: AppBar { page: page; title: "Test Marks" }

    BaseUiContainer {
        anchors.fill: parent
        pageState: TestProvider.marksState
        error: TestProvider.error
        fallback: "Something went wrong."
        retry: page.load
        content: RefreshListView {
            objectName: "marksContent"
            model: 1
            onRefresh: page.load()
            delegate: Item {
                readonly property real columnWidth: Math.min(Window.width * 0.7, 550)
                width: ListView.view.width
                height: column.implicitHeight + 48
                Column {
                    id: column
                    x: (parent.width - parent.columnWidth) / 2
                    y: 24
                    width: parent.columnWidth
                    spacing: 16

                    Text {
                        objectName: "marksCourse"
                        visible: text.length > 0
                        width: parent.width
                        text: page.row.courseName || ""
                        font.pixelSize: 18
                        font.bold: true
                        wrapMode: Text.Wrap
                        color: AppTheme.black
                    }
                    Text {
                        objectName: "marksTestName"
                        visible: text.length > 0
                        width: parent.width
                        text: page.row.examName || ""
                        font.pixelSize: 16
                        font.weight: Font.Medium
                        wrapMode: Text.Wrap
                        color: AppTheme.black
                    }
                    Row {
                        width: parent.width
                        Repeater {
                            model: [
                                { label: "Total Marks", value: page.marks.totalMarks, icon: "test.svg" },
                                { label: "Obtained Marks", value: page.marks.passedMarks, icon: "trophy.png" }
                            ]
                            delegate: Column {
                                required property var modelData
                                width: parent.width / 2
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
                                        sourceSize: Qt.size(32, 32)
                                        source: "qrc:/Qor/assets/images/" + modelData.icon
                                    }
                                }
                                Text {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: modelData.label
                                    font.pixelSize: 14
                                    color: AppTheme.hint
                                }
                                Text {
                                    objectName: "marks_" + modelData.label
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: modelData.value === undefined ? "" : modelData.value
                                    font.pixelSize: 22
                                    font.bold: true
                                    color: AppTheme.black
                                }
                            }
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
                        visible: page.marks.remark !== undefined && page.marks.remark !== null
                        width: parent.width
                        text: "Remark: " + page.marks.remark
                        font.pixelSize: 16
                        wrapMode: Text.Wrap
                        color: AppTheme.black
                    }
                }
            }
        }
    }
}
