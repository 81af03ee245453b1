pragma ComponentBehavior: Bound
import QtQuick
import Qor

// The top of the result page: "View Solution", the greeting, the rank and the
// score, and how many sat the test.
Column {
    id: summary
    // Scales the narrow layout; scaled font sizes round to whole pixels, as
    // the result page has always been drawn (here and in its other sections).
    property real unit: 1
    signal solutionsWanted()
    readonly property resultTexts texts: ObjectiveResultProvider.texts
    spacing: 14 * unit

    // One half of the rank card: a picture beside a label over a value.
    component Half: Item {
        id: half
        required property string picture
        required property string label
        required property string value
        required property string name
        width: parent.width / 2
        height: parent.height
        Row {
            anchors.centerIn: parent
            spacing: 12 * summary.unit
            Image {
                width: 56 * summary.unit
                height: width
                sourceSize.width: Math.round(width)
                sourceSize.height: Math.round(height)
                source: "qrc:/Qor/assets/images/" + half.picture
                anchors.verticalCenter: parent.verticalCenter
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4 * summary.unit
                Text {
                    text: half.label
                    font.pixelSize: Math.round(14 * summary.unit)
                    color: AppTheme.hint
                }
                Text {
                    objectName: "result_" + half.name
                    text: half.value
                    font.pixelSize: Math.round(20 * summary.unit)
                    font.bold: true
                    color: AppTheme.black
                }
            }
        }
    }

    ThemeButtonSmall {
        objectName: "viewSolution"
        label: "View Solution"
        colour: AppTheme.darkGreen
        action: () => summary.solutionsWanted()
    }
    Text {
        objectName: "greeting"
        width: parent.width
        text: "Need to do work hard, " + UserProvider.userName + "!"
        font.pixelSize: Math.round(18 * summary.unit)
        font.bold: true
        wrapMode: Text.Wrap
        color: AppTheme.black
    }
    Text {
        text: "Lets see how you performed."
        font.pixelSize: Math.round(16 * summary.unit)
        font.bold: true
        color: AppTheme.black
    }
    ThemeCard {
        width: parent.width
        implicitHeight: 120 * summary.unit + 5
        Row {
            anchors.fill: parent
            anchors.bottomMargin: 5
            Half { picture: "top.png"; label: "Your Rank"; value: summary.texts.rank; name: "rank" }
            Half {
                picture: "trophy.png"
                label: "Score"
                value: summary.texts.score
                name: "score"
                // The thin line between the halves.
                Rectangle {
                    width: 1
                    height: parent.height - 24 * summary.unit
                    anchors.verticalCenter: parent.verticalCenter
                    color: AppTheme.fieldBorder
                }
            }
        }
    }
    Text {
        objectName: "appeared"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: "Total Students Appreared: " + summary.texts.appeared
        font.pixelSize: Math.round(16 * summary.unit)
        font.bold: true
        color: AppTheme.black
    }
}
