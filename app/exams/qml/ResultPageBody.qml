import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Qor

// The result of a completed objective test as the service sent it: rank and
// score, the test information, the counts and the leaderboard. It asks for
// the result after its first frame; a result held from before shows until the
// new one arrives. The page is one list: the figures are its header and the
// leaderboard its rows, so only the rows in view exist, however many took
// the test.
Item {
    id: body
    // The completed list's record of the test.
    required property allTestRes test
    property real unit: 1
    property bool narrowLayout: false
    readonly property var texts: ObjectiveResultProvider.texts

    function load() { ObjectiveResultProvider.getResultData(TestRows.resultExamId(body.test)) }
    function openSolutions() {
        Navigator.push(body.narrowLayout ? "ObjectiveResultSolutionIndex" : "ObjectiveResultSolutionIndexWEB",
                       { test: body.test })
    }
    Component.onCompleted: Qt.callLater(body.load)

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
            id: column
            x: (body.width - width) / 2
            topPadding: 16 * body.unit
            bottomPadding: 14 * body.unit
            width: scroller.columnWidth
            spacing: 14 * body.unit

            ThemeButtonSmall {
                objectName: "viewSolution"
                label: "View Solution"
                colour: AppTheme.darkGreen
                action: body.openSolutions
            }
            Text {
                objectName: "greeting"
                width: parent.width
                text: "Need to do work hard, " + UserProvider.userName + "!"
                font.pixelSize: 18 * body.unit
                font.bold: true
                wrapMode: Text.Wrap
                color: AppTheme.black
            }
            Text {
                text: "Lets see how you performed."
                font.pixelSize: 16 * body.unit
                font.bold: true
                color: AppTheme.black
            }

            ThemeCard {
                width: parent.width
                implicitHeight: 120 * body.unit + 5
                Row {
                    anchors.fill: parent
                    anchors.bottomMargin: 5
                    Repeater {
                        model: [
                            { picture: "top.png", label: "Your Rank", value: body.texts.rank, name: "rank" },
                            { picture: "trophy.png", label: "Score", value: body.texts.score, name: "score" }
                        ]
                        delegate: Item {
                            required property var modelData
                            required property int index
                            width: parent.width / 2
                            height: parent.height
                            Rectangle {
                                visible: index === 1
                                width: 1
                                height: parent.height - 24 * body.unit
                                anchors.verticalCenter: parent.verticalCenter
                                color: AppTheme.fieldBorder
                            }
                            Row {
                                anchors.centerIn: parent
                                spacing: 12 * body.unit
                                Image {
                                    width: 56 * body.unit
                                    height: width
                                    sourceSize: Qt.size(width, height)
                                    source: "qrc:/Qor/assets/images/" + modelData.picture
                                    anchors.verticalCenter: parent.verticalCenter
                                }
                                Column {
                                    anchors.verticalCenter: parent.verticalCenter
                                    spacing: 4 * body.unit
                                    Text {
                                        text: modelData.label
                                        font.pixelSize: 14 * body.unit
                                        color: AppTheme.hint
                                    }
                                    Text {
                                        objectName: "result_" + modelData.name
                                        text: modelData.value || ""
                                        font.pixelSize: 20 * body.unit
                                        font.bold: true
                                        color: AppTheme.black
                                    }
                                }
                            }
                        }
                    }
                }
            }

            Text {
                objectName: "appeared"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "Total Students Appreared: " + body.texts.appeared
                font.pixelSize: 16 * body.unit
                font.bold: true
                color: AppTheme.black
            }

            ThemeCard {
                width: parent.width
                implicitHeight: info.implicitHeight + 32 * body.unit + 5
                Column {
                    id: info
                    x: 16 * body.unit
                    y: 16 * body.unit
                    width: parent.width - 32 * body.unit
                    spacing: 14 * body.unit

                    Item {
                        width: parent.width
                        height: Math.max(infoTitle.implicitHeight, duration.implicitHeight)
                        Text {
                            id: infoTitle
                            text: "Test Information"
                            font.pixelSize: 16 * body.unit
                            font.bold: true
                            color: AppTheme.black
                        }
                        Column {
                            id: duration
                            anchors.right: parent.right
                            Text {
                                anchors.right: parent.right
                                text: "Test Duration"
                                font.pixelSize: 12 * body.unit
                                color: AppTheme.hint
                            }
                            Text {
                                objectName: "testDuration"
                                anchors.right: parent.right
                                text: body.texts.duration || ""
                                font.pixelSize: 14 * body.unit
                                font.bold: true
                                color: AppTheme.black
                            }
                        }
                    }
                    Row {
                        width: parent.width
                        ResultFigure {
                            width: parent.width / 3
                            unit: body.unit
                            icon: "chart.svg"
                            value: body.texts.percentage || ""
                            label: "Percentile"
                        }
                        ResultFigure {
                            width: parent.width / 3
                            unit: body.unit
                            icon: "percent.svg"
                            value: body.texts.percentage || ""
                            label: "Percentage"
                        }
                        ResultFigure {
                            width: parent.width / 3
                            unit: body.unit
                            icon: "test.svg"
                            value: body.texts.attempted || ""
                            label: "Attempted"
                        }
                    }
                    Row {
                        width: parent.width
                        spacing: 12 * body.unit
                        ResultBox {
                            width: (parent.width - parent.spacing) / 2
                            unit: body.unit
                            color: "#FFF8E1"
                            value: body.texts.best || ""
                            label: "Best Score"
                        }
                        ResultBox {
                            width: (parent.width - parent.spacing) / 2
                            unit: body.unit
                            color: "#FFF8E1"
                            value: body.texts.average || ""
                            label: "Average Score"
                        }
                    }
                    Rectangle {
                        width: parent.width
                        height: band.implicitHeight + 24 * body.unit
                        radius: 6
                        color: AppTheme.darkGreen
                        Column {
                            id: band
                            x: 12 * body.unit
                            y: 12 * body.unit
                            width: parent.width - 24 * body.unit
                            spacing: 12 * body.unit
                            Text {
                                objectName: "resultTestName"
                                width: parent.width
                                text: body.texts.testName || ""
                                font.pixelSize: 16 * body.unit
                                font.bold: true
                                color: AppTheme.white
                                wrapMode: Text.Wrap
                            }
                            Row {
                                width: parent.width
                                spacing: 12 * body.unit
                                ResultBox {
                                    width: (parent.width - parent.spacing) / 2
                                    unit: body.unit
                                    color: "#EEEEEE"
                                    value: body.texts.score || ""
                                    label: "Score"
                                }
                                ResultBox {
                                    width: (parent.width - parent.spacing) / 2
                                    unit: body.unit
                                    color: "#EEEEEE"
                                    value: body.texts.timeTaken || ""
                                    label: "Time Taken"
                                }
                            }
                        }
                    }
                    ResultBar {
                        width: parent.width
                        unit: body.unit
                        label: "Accuracy"
                        value: body.texts.percentage || ""
                    }
                    ResultBar {
                        width: parent.width
                        unit: body.unit
                        label: "Attempted"
                        value: body.texts.attempted || ""
                    }
                    ResultCountLine {
                        unit: body.unit
                        value: body.texts.correct || ""
                        label: "Correct"
                        dot: AppTheme.brandGreen
                    }
                    ResultCountLine {
                        unit: body.unit
                        value: body.texts.incorrect || ""
                        label: "Incorrect"
                        dot: AppTheme.errorRed
                    }
                    ResultCountLine {
                        unit: body.unit
                        value: body.texts.attemptCount || ""
                        label: "Attempted"
                        dot: "#1976D2"
                    }
                    ResultCountLine {
                        unit: body.unit
                        value: body.texts.unattempted || ""
                        label: "unattempted"
                        dot: AppTheme.hint
                    }
                }
            }

            Text {
                text: "Leaderboard"
                font.pixelSize: 16 * body.unit
                font.bold: true
                color: AppTheme.black
            }
            Row {
                objectName: "leaderboardHeader"
                visible: scroller.count > 0
                width: parent.width
                Repeater {
                    model: ["Name", "Marks", "Rank"]
                    Text {
                        required property string modelData
                        required property int index
                        width: parent.width / 3
                        leftPadding: 12 * body.unit
                        rightPadding: 12 * body.unit
                        horizontalAlignment: index === 0 ? Text.AlignLeft
                                                         : (index === 1 ? Text.AlignHCenter : Text.AlignRight)
                        text: modelData
                        font.pixelSize: 14 * body.unit
                        font.bold: true
                        color: AppTheme.hint
                    }
                }
            }
        }

        delegate: Rectangle {
            required property string name
            required property string marks
            required property string rank
            objectName: "leaderboardRow"
            x: (body.width - width) / 2
            width: scroller.columnWidth
            height: 44 * body.unit
            radius: 6
            color: "#FFF8E1"
            Text {
                objectName: "leaderName"
                anchors.left: parent.left
                anchors.leftMargin: 12 * body.unit
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width / 3
                elide: Text.ElideRight
                text: name
                font.pixelSize: 14 * body.unit
                color: AppTheme.black
            }
            Text {
                anchors.centerIn: parent
                width: parent.width / 3
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: marks
                font.pixelSize: 14 * body.unit
                font.bold: true
                color: AppTheme.black
            }
            Text {
                anchors.right: parent.right
                anchors.rightMargin: 12 * body.unit
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width / 3 - 12 * body.unit
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideRight
                text: rank
                font.pixelSize: 14 * body.unit
                color: AppTheme.black
            }
        }
    }
}
