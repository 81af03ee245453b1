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

    ResultList {
        id: scroller
        objectName: "resultContent"
        anchors.fill: parent
        unit: body.unit
        narrowLayout: body.narrowLayout
        visible: ObjectiveResultProvider.hasResult
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        model: ObjectiveResultProvider.leaderboard
        spacing: 14 * body.unit
        onSolutionsWanted: body.openSolutions()
        // The header, footer and rows read the list's sizes from the list
        // itself: Qt 6.4 makes no header of a component bound to this page.
        footer: Item {
            width: 1
            height: 16 * (ListView.view as ResultList).unit
        }
        // The figures fill in once the result arrives and the header grows
        // above the rows: a page still at its top stays there.
        property real shownOrigin: 0
        onOriginYChanged: {
            if (!moving && Math.abs(contentY - shownOrigin) < 1)
                contentY = originY
            shownOrigin = originY
        }

        header: Column {
            id: figures
            readonly property ResultList list: ListView.view as ResultList
            x: (figures.list.width - width) / 2
            topPadding: 16 * figures.list.unit
            bottomPadding: 14 * figures.list.unit
            width: figures.list.columnWidth
            spacing: 14 * figures.list.unit

            ResultSummary {
                width: parent.width
                unit: figures.list.unit
                onSolutionsWanted: figures.list.solutionsWanted()
            }
            ResultInformation {
                width: parent.width
                unit: figures.list.unit
            }
            ResultLeaderboardHeading {
                width: parent.width
                unit: figures.list.unit
                hasEntries: figures.list.count > 0
            }
        }

        delegate: ResultLeaderboardRow {
            id: leader
            readonly property ResultList list: ListView.view as ResultList
            x: (leader.list.width - width) / 2
            width: leader.list.columnWidth
            unit: leader.list.unit
        }
    }
}
