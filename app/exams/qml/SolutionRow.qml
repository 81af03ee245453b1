import QtQuick
import Qor

// An option of a checked question: its number in a circle, green for the
// right option, red for the student's wrong choice, white otherwise.
ThemeCard {
    id: row
    required property int index
    required property int number
    required property string value
    // "right", "wrong" or "other" (resultsheet::optionMark).
    required property string mark
    property real unit: 1

    objectName: "solutionOption" + index
    width: parent ? parent.width : 0
    implicitHeight: Math.max(circle.height, optionText.implicitHeight) + 24 * unit + 5

    Rectangle {
        id: circle
        objectName: "solutionCircle_" + row.mark
        x: 12 * row.unit
        y: 12 * row.unit
        width: 32 * row.unit
        height: width
        radius: width / 2
        color: row.mark === "right" ? AppTheme.brandGreen : (row.mark === "wrong" ? AppTheme.errorRed : AppTheme.white)
        border.color: row.mark === "wrong" ? AppTheme.errorRed : AppTheme.brandGreen
        Text {
            anchors.centerIn: parent
            text: row.number
            color: row.mark === "other" ? AppTheme.darkGreen : AppTheme.white
            font.pixelSize: 16 * row.unit
            font.weight: Font.Medium
        }
    }
    Text {
        id: optionText
        anchors.left: circle.right
        anchors.leftMargin: 16 * row.unit
        anchors.right: parent.right
        anchors.rightMargin: 12 * row.unit
        y: 12 * row.unit + Math.max(0, (circle.height - implicitHeight) / 2)
        text: row.value
        textFormat: Text.AutoText
        wrapMode: Text.Wrap
        font.pixelSize: 18 * row.unit
        color: AppTheme.black
    }
}
