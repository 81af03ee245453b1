import QtQuick
import QtQuick.Controls
import Qor

// The result of a completed objective test as the service sent it: rank and
// score, the test information, the counts and the leaderboard. It asks for
// the result after its first frame; a result held from before shows until the
// new one arrives. The page is one list: the figures are its header and the
// leaderboard its rows, so only the rows in view exist, however many took
// the test.
Item {
    id: body
    // The exam whose result is asked for (TestRows::pageId).
    required property int examId
    property real unit: 1
    property bool narrowLayout: false

    function load() { ObjectiveResultProvider.getResultData(body.examId) }
    function openSolutions() {
        Navigator.push(body.narrowLayout ? "ObjectiveResultSolutionIndex" : "ObjectiveResultSolutionIndexWEB",
                       { examId: body.examId })
    }
    Timer { interval: 0; running: true; onTriggered: body.load() }

    ErrorDisplayWidget {
        objectName: "resultError"
        anchors.fill: parent
        visible: ObjectiveResultProvider.status !== Status.Loading && !ObjectiveResultProvider.hasResult
        message: ObjectiveResultProvider.error
        retry: body.load
    }

    ListView {
        id: scroller
        objectName: "resultContent"
        readonly property real columnWidth: body.narrowLayout ? body.width - 32 * body.unit
                                                              : Math.min(body.width - 32, 600)
        anchors.fill: parent
        visible: ObjectiveResultProvider.hasResult
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        model: ObjectiveResultProvider.leaderboard
        spacing: 14 * body.unit
        footer: Item { width: 1; height: 16 * body.unit }
        // The figures fill in once the result arrives and the header grows
        // above the rows: a page still at its top stays there.
        property real shownOrigin: 0
        onOriginYChanged: {
            if (!moving && Math.abs(contentY - shownOrigin) < 1)
                contentY = originY
            shownOrigin = originY
        }

        header: Column {
            x: (body.width - width) / 2
            topPadding: 16 * body.unit
            bottomPadding: 14 * body.unit
            width: scroller.columnWidth
            spacing: 14 * body.unit

            ResultSummary {
                width: parent.width
                unit: body.unit
                onSolutionsWanted: body.openSolutions()
            }
            ResultInformation {
                width: parent.width
                unit: body.unit
            }
            ResultLeaderboardHeading {
                width: parent.width
                unit: body.unit
                hasEntries: scroller.count > 0
            }
        }

        delegate: ResultLeaderboardRow {
            x: (body.width - width) / 2
            width: scroller.columnWidth
            unit: body.unit
        }
    }
}
