pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qor

// A completed test's questions one at a time, with the right option in green
// and the student's wrong choice in red. Everything comes from the completed
// list's record of the test; the page keeps only the current question.
BaseScaffold {
    id: page
    // The exam the result page was opened for (TestRows::pageId).
    required property int examId
    property bool narrowLayout: false
    readonly property real unit: narrowLayout ? ScreenUtil.scale : 1

    SolutionsSheet {
        id: sheet
        rows: TestRows
        testId: page.examId
    }

    appBar: AppBar {
        page: page
        title: sheet.examName
        bottomBar: Rectangle {
            color: AppTheme.white
            implicitHeight: 56
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 8
                Text {
                    objectName: "solutionsLine"
                    Layout.fillWidth: true
                    text: sheet.line
                    // As on the test page: smaller type before the marks are elided.
                    elide: Text.ElideRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 10
                    font.pixelSize: 14
                    color: AppTheme.black
                }
                Text { text: "\u25BE"; font.pixelSize: 18; color: AppTheme.hint }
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
                text: "Questions " + (sheet.current + 1) + "/" + sheet.count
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
                model: sheet.count
                currentIndex: sheet.current
                highlightFollowsCurrentItem: false
                onCurrentIndexChanged: palette.positionViewAtIndex(palette.currentIndex, ListView.Contain)
                boundsBehavior: Flickable.StopAtBounds
                delegate: Rectangle {
                    id: circle
                    required property int index
                    objectName: "solutionCircle" + index
                    width: 40
                    height: 40
                    y: 2
                    radius: 20
                    color: AppTheme.white
                    border.color: circle.index === sheet.current ? "blue" : "#97999E"
                    border.width: 1.5
                    Text {
                        anchors.centerIn: parent
                        text: circle.index + 1
                        font.pixelSize: 16
                        font.weight: Font.Medium
                        // The grey of the border would not read as a number.
                        color: circle.index === sheet.current ? "blue" : AppTheme.black
                    }
                    // Only the narrow page lets a circle choose the question.
                    TapArea {
                        label: "Question " + (circle.index + 1)
                        cornerRadius: 20
                        enabled: page.narrowLayout
                        onTapped: sheet.go(circle.index)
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
                        text: sheet.question
                        // The narrow page draws pictures and tables; otherwise
                        // the question is bold text.
                        textFormat: page.narrowLayout && sheet.rich ? Text.RichText : Text.AutoText
                        font.bold: !(page.narrowLayout && sheet.rich)
                        wrapMode: Text.Wrap
                        font.pixelSize: 18 * page.unit
                        color: AppTheme.black
                    }
                }
                Repeater {
                    model: sheet.options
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
                        colour: sheet.current === 0 ? "#97999E" : AppTheme.darkGreen
                        onClicked: sheet.previous()
                    }
                    ThemeButtonSmall {
                        objectName: "nextButton"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        label: "Next"
                        colour: sheet.current >= sheet.count - 1 ? "#97999E" : AppTheme.darkGreen
                        onClicked: sheet.next()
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
