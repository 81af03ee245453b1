import QtQuick
import QtQuick.Controls
import Qor

// "Continue": the last five lessons the student played, each with how far, in
// one row under the shortcuts. A tap opens the lesson where it was left. With
// nothing to continue the strip is not there at all (it takes no space).
Column {
    id: strip
    objectName: "continueStrip"
    // Narrow design units (1 in the wide frame).
    required property real unit
    // Only a student's home has one.
    property bool student: true
    readonly property real cardWidth: Math.max(130, 150 * unit)

    visible: student && LessonProgressProvider.continueLessons.count > 0
    spacing: 8 * unit
    topPadding: 10 * unit

    Text {
        text: qsTr("Continue")
        font.bold: true
        font.pixelSize: 18 * strip.unit
    }
    ListView {
        id: lessons
        objectName: "continueList"
        width: parent.width
        // A picture of 16:9 over the bar and two lines of title.
        height: strip.cardWidth * 9 / 16 + 50
        orientation: ListView.Horizontal
        spacing: 10 * strip.unit
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: LessonProgressProvider.continueLessons
        delegate: ThemeCard {
            id: card
            objectName: "continueCard"
            required property int index
            required property string title
            required property string thumbnail
            required property bool hasPicture
            required property real progress
            height: ListView.view ? ListView.view.height : 0
            width: (height - 50) * 16 / 9
            plain: true
            tapAction: () => LessonProgressProvider.openContinue(card.index)
            Accessible.name: card.title
            Item {
                id: picture
                width: parent.width
                height: width * 9 / 16
                ThemeImageView {
                    anchors.fill: parent
                    address: card.hasPicture ? card.thumbnail : ""
                    fillMode: Image.PreserveAspectCrop
                    clip: true
                }
                LessonProgressBar {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.bottom
                    anchors.topMargin: 2
                    share: card.progress
                }
            }
            Text {
                anchors.top: picture.bottom
                anchors.topMargin: 10
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: 6
                anchors.rightMargin: 6
                text: card.title
                font.pixelSize: 13
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
    }
}
