import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qor

// A completed test's questions one at a time, with the right option in green
// and the student's wrong choice in red. Everything comes from the completed
// list's record of the test; the page keeps only the current question.
BaseScaffold {
    id: page
    // The completed list's record of the test.
    required property allTestRes test
    property bool narrowLayout: false
    property int current: 0
    readonly property real unit: narrowLayout ? ScreenUtil.scale : 1
    readonly property var sheet: TestRows.solutions(test)
    readonly property var questions: sheet.questions
    readonly property int count: questions.length
    readonly property var question: count > 0 ? questions[current] : ({ question: "", rich: false, options: [] })

    function next() {
        console.log("current index A " + page.count)
        if (page.current < page.count - 1)
            page.current += 1
    }
    function previous() {
        if (page.current > 0)
            page.current -= 1
    }

    appBar: AppBar {
        page: page
        title: page.sheet.title
        bottomBar: Component {
            Rectangle {
                color: AppTheme.white
                implicitHeight: 56
                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    anchors.rightMargin: 8
                    Text {
                        objectName: "solutionsLine"
                        Layout.fillWidth: true
                        text: page.sheet.line
                        elide: Text.ElideRight
                        font.pixelSize: 14
                        color: AppTheme.black
                    }
                    Text { text: "\u25BE"; font.pixelSize: 18; color: AppTheme.hint }
                }
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            color: AppTheme.white
            implicitHeight: 16 * page.unit + counter.implicitHeight + 16 * page.unit + 44 + 12 * page.unit
            Text {
                id: counter
                objectName: "questionCounter"
                x: 16 * page.unit
                y: 16 * page.unit
                text: "Questions " + (page.current + 1) + "/" + page.count
                font.pixelSize: 16 * page.unit
                font.weight: Font.Medium
                color: AppTheme.black
            }
            ListView {
                id: palette
                objectName: "palette"
                x: 16 * page.unit
                y: counter.y + counter.implicitHeight + 16 * page.unit
                width: parent.width - 32 * page.unit
                height: 44
                orientation: ListView.Horizontal
                spacing: 12
                clip: true
                model: page.count
                currentIndex: page.current
                highlightFollowsCurrentItem: false
                onCurrentIndexChanged: positionViewAtIndex(currentIndex, ListView.Contain)
                boundsBehavior: Flickable.StopAtBounds
                delegate: Rectangle {
                    required property int index
                    objectName: "solutionCircle" + index
                    width: 40
                    height: 40
                    y: 2
                    radius: 20
                    color: AppTheme.white
                    border.color: index === page.current ? "blue" : "#97999E"
                    border.width: 1.5
                    Text {
                        anchors.centerIn: parent
                        text: index + 1
                        font.pixelSize: 16
                        font.weight: Font.Medium
                        color: index === page.current ? "blue" : "#97999E"
                    }
                    // Only the narrow page lets a circle choose the question.
                    TapHandler {
                        enabled: page.narrowLayout
                        onTapped: page.current = index
                    }
                }
            }
        }

        Flickable {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentHeight: bodyColumn.implicitHeight + 32 * page.unit
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: bodyColumn
                x: 16 * page.unit
                y: 16 * page.unit
                width: body.width - 32 * page.unit
                spacing: 12 * page.unit

                ThemeCard {
                    width: parent.width
                    implicitHeight: questionText.implicitHeight + 32 * page.unit + 5
                    Text {
                        id: questionText
                        objectName: "questionText"
                        x: 16 * page.unit
                        y: 16 * page.unit
                        width: parent.width - 32 * page.unit
                        text: page.question.question
                        // The narrow page draws pictures and tables; otherwise
                        // the question is bold text.
                        textFormat: page.narrowLayout && page.question.rich ? Text.RichText : Text.AutoText
                        font.bold: !(page.narrowLayout && page.question.rich)
                        wrapMode: Text.Wrap
                        font.pixelSize: 18 * page.unit
                        color: AppTheme.black
                    }
                }
                Repeater {
                    model: page.question.options
                    delegate: page.narrowLayout ? narrowRow : wideRow
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            color: AppTheme.white
            implicitHeight: footer.implicitHeight + 24 * page.unit
            ColumnLayout {
                id: footer
                anchors.fill: parent
                anchors.margins: 12 * page.unit
                spacing: 10 * page.unit
                RowLayout {
                    spacing: 16
                    ThemeButtonSmall {
                        objectName: "previousButton"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: "Previous"
                        colour: page.current === 0 ? "#97999E" : AppTheme.darkGreen
                        onClicked: page.previous()
                    }
                    ThemeButtonSmall {
                        objectName: "nextButton"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: "Next"
                        colour: page.current >= page.count - 1 ? "#97999E" : AppTheme.darkGreen
                        onClicked: page.next()
                    }
                }
                ThemeButtonSmall {
                    objectName: "goBackButton"
                    Layout.fillWidth: true
                    label: "Go Back"
                    colour: AppTheme.darkGreen
                    onClicked: Navigator.pop()
                }
            }
        }
    }

    Component { id: wideRow; ObjectiveResultAnsItemWEB {} }
    Component { id: narrowRow; ObjectiveResultAnsItem {} }
}
