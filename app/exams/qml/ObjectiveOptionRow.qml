import QtQuick
import Qor

// An option: its position number in a circle and its text. Tapping the card
// chooses it; the row changes when the stored copy comes back.
ThemeCard {
    id: row
    // From the options of the current question (ShownQuestion).
    required property int index
    required property string optionText
    required property bool isSelected
    mainText: optionText
    property int questionIndex: 0
    property real unit: 1
    readonly property int optionIndex: index
    readonly property bool selected: isSelected

    objectName: "option" + optionIndex
    width: parent ? parent.width : 0
    implicitHeight: Math.max(circle.height, label.implicitHeight) + 24 * unit + 5
    tapAction: function () { TestProvider.markAnswer(row.questionIndex, row.optionIndex) }

    Rectangle {
        id: circle
        x: 12 * row.unit
        y: 12 * row.unit
        width: 32 * row.unit
        height: width
        radius: width / 2
        color: row.selected ? AppTheme.brandGreen : AppTheme.white
        border.color: AppTheme.brandGreen
        Text {
            anchors.centerIn: parent
            text: row.optionIndex + 1
            color: row.selected ? AppTheme.white : AppTheme.brandGreen
            font.pixelSize: 16 * row.unit
            font.weight: Font.Medium
        }
    }
    Text {
        id: label
        anchors.left: circle.right
        anchors.leftMargin: 16 * row.unit
        anchors.right: parent.right
        anchors.rightMargin: 12 * row.unit
        y: 12 * row.unit + Math.max(0, (circle.height - implicitHeight) / 2)
        text: row.optionText
        textFormat: Text.AutoText
        wrapMode: Text.Wrap
        font.pixelSize: 18 * row.unit
        color: AppTheme.black
    }
}
