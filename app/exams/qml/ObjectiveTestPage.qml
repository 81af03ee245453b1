pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qor

// The running objective test, one question at a time: the time left, the
// palette of all questions, the question with its options, and the buttons.
// Everything shown comes from TestProvider, which shows what is on disk; the
// page keeps only the current question (in its host).
BaseScaffold {
    id: page
    required property ObjectiveTestIndex host
    property bool narrowLayout: false
    readonly property real unit: narrowLayout ? ScreenUtil.scale : 1
    readonly property int current: host.current
    readonly property int count: TestProvider.questionCount
    readonly property bool rich: TestProvider.hasRichContent(question.text)

    // The current question as the holder has it (an answer stored, a test started).
    ShownQuestion {
        id: question
        tests: TestProvider
        index: page.current
    }

    function previous() { page.host.go(page.current - 1) }
    function next() {
        if (page.current < page.count - 1) {
            page.host.go(page.current + 1)
            TestProvider.markViewed(page.current)
        }
    }
    function showShortcuts() { (shortcutsSheet.createObject(page) as TestShortcutsSheet).open() }
    function confirm() {
        const dialog = (page.narrowLayout ? narrowConfirmation : wideConfirmation).createObject(page) as ObjectiveConfirmation
        dialog.open()
    }

    focus: true
    Keys.onPressed: function (event) {
        const action = TestProvider.keyAction(event.key)
        if (action.length === 0)
            return
        event.accepted = true
        if (action === "previous") page.previous()
        else if (action === "next") page.next()
        else if (action === "review") TestProvider.markForReview(page.current)
        else if (action === "clear") TestProvider.clearQuestion(page.current)
        else if (action === "confirm") page.confirm()
        else if (action === "shortcuts") page.showShortcuts()
        else TestProvider.markAnswer(page.current, Number(action) - 1)
    }

    appBar: AppBar {
        title: TestProvider.liveTestName
        trailing: ToolButton {
            objectName: "shortcutsButton"
            text: "?"
            font.bold: true
            font.pixelSize: 20
            Accessible.name: "Keyboard shortcuts"
            ToolTip.text: "Keyboard shortcuts"
            ToolTip.visible: hovered || visualFocus
            onClicked: page.showShortcuts()
        }
        bottomBar: Rectangle {
            color: AppTheme.white
            implicitHeight: 56
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 8
                Text {
                    objectName: "marksLine"
                    Layout.fillWidth: true
                    text: TestProvider.marksLine
                    // One line that keeps its marks in sight on a narrow
                    // window: smaller type before the end is elided.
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

        ObjectiveTestHeader {
            Layout.fillWidth: true
            unit: page.unit
            paletteHeight: page.narrowLayout ? 44 * page.unit : 46
            current: page.current
            count: page.count
            onChosen: function (question) { page.host.go(question) }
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
                        text: question.text
                        // Markup with pictures or tables is drawn as a page; other
                        // markup (sub- and superscripts) as styled text.
                        textFormat: page.rich ? Text.RichText : Text.AutoText
                        wrapMode: Text.Wrap
                        font.pixelSize: 18 * page.unit
                        color: AppTheme.black
                    }
                }
                Repeater {
                    model: question.options
                    delegate: page.narrowLayout ? narrowOption : wideOption
                }
            }
        }

        ObjectiveTestFooter {
            Layout.fillWidth: true
            unit: page.unit
            first: page.current === 0
            last: page.current >= page.count - 1
            marked: question.markedForReview
            onPrevious: page.previous()
            onClear: TestProvider.clearQuestion(page.current)
            onNext: page.next()
            onReview: TestProvider.markForReview(page.current)
            onFinish: page.confirm()
        }
    }

    Component { id: wideOption; ObjectiveAnsItemWEB { questionIndex: page.current } }
    Component { id: narrowOption; ObjectiveAnsItem { questionIndex: page.current } }
    Component { id: wideConfirmation; ObjectiveConfimationDialogWEB {} }
    Component { id: narrowConfirmation; ObjectiveConfimationDialog {} }
    // Made when asked for: most students never open it.
    Component { id: shortcutsSheet; TestShortcutsSheet {} }
}
