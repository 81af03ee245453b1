import QtQuick
import Qor

// "Test Information": the duration, the three figures, the best and average
// scores, the test's band with score and time, the two bars and the counts.
ThemeCard {
    id: card
    property real unit: 1
    readonly property resultTexts texts: ObjectiveResultProvider.texts
    implicitHeight: info.implicitHeight + 32 * unit + 5

    Column {
        id: info
        x: 16 * card.unit
        y: 16 * card.unit
        width: card.width - 32 * card.unit
        spacing: 14 * card.unit

        Item {
            width: parent.width
            height: Math.max(infoTitle.implicitHeight, duration.implicitHeight)
            Text {
                id: infoTitle
                text: "Test Information"
                font.pixelSize: Math.round(16 * card.unit)
                font.bold: true
                color: AppTheme.black
            }
            Column {
                id: duration
                anchors.right: parent.right
                Text {
                    anchors.right: parent.right
                    text: "Test Duration"
                    font.pixelSize: Math.round(12 * card.unit)
                    color: AppTheme.hint
                }
                Text {
                    objectName: "testDuration"
                    anchors.right: parent.right
                    text: card.texts.duration
                    font.pixelSize: Math.round(14 * card.unit)
                    font.bold: true
                    color: AppTheme.black
                }
            }
        }
        Row {
            width: parent.width
            ResultFigure {
                width: parent.width / 3
                unit: card.unit
                icon: "chart.svg"
                value: card.texts.percentage
                label: "Percentile"
            }
            ResultFigure {
                width: parent.width / 3
                unit: card.unit
                icon: "percent.svg"
                value: card.texts.percentage
                label: "Percentage"
            }
            ResultFigure {
                width: parent.width / 3
                unit: card.unit
                icon: "test.svg"
                value: card.texts.attempted
                label: "Attempted"
            }
        }
        Row {
            width: parent.width
            spacing: 12 * card.unit
            ResultBox {
                width: (parent.width - parent.spacing) / 2
                unit: card.unit
                color: "#FFF8E1"
                value: card.texts.best
                label: "Best Score"
            }
            ResultBox {
                width: (parent.width - parent.spacing) / 2
                unit: card.unit
                color: "#FFF8E1"
                value: card.texts.average
                label: "Average Score"
            }
        }
        Rectangle {
            width: parent.width
            height: band.implicitHeight + 24 * card.unit
            radius: 6
            color: AppTheme.darkGreen
            Column {
                id: band
                x: 12 * card.unit
                y: 12 * card.unit
                width: parent.width - 24 * card.unit
                spacing: 12 * card.unit
                Text {
                    objectName: "resultTestName"
                    width: parent.width
                    text: card.texts.testName
                    font.pixelSize: Math.round(16 * card.unit)
                    font.bold: true
                    color: AppTheme.white
                    wrapMode: Text.Wrap
                }
                Row {
                    width: parent.width
                    spacing: 12 * card.unit
                    ResultBox {
                        width: (parent.width - parent.spacing) / 2
                        unit: card.unit
                        color: "#EEEEEE"
                        value: card.texts.score
                        label: "Score"
                    }
                    ResultBox {
                        width: (parent.width - parent.spacing) / 2
                        unit: card.unit
                        color: "#EEEEEE"
                        value: card.texts.timeTaken
                        label: "Time Taken"
                    }
                }
            }
        }
        ResultBar {
            width: parent.width
            unit: card.unit
            label: "Accuracy"
            value: card.texts.percentage
        }
        ResultBar {
            width: parent.width
            unit: card.unit
            label: "Attempted"
            value: card.texts.attempted
        }
        ResultCountLine {
            unit: card.unit
            value: card.texts.correct
            label: "Correct"
            dot: AppTheme.brandGreen
        }
        ResultCountLine {
            unit: card.unit
            value: card.texts.incorrect
            label: "Incorrect"
            dot: AppTheme.errorRed
        }
        ResultCountLine {
            unit: card.unit
            value: card.texts.attemptCount
            label: "Attempted"
            dot: "#1976D2"
        }
        ResultCountLine {
            unit: card.unit
            value: card.texts.unattempted
            label: "unattempted"
            dot: AppTheme.hint
        }
    }
}
