import QtQuick
import QtQuick.Controls
import Qor

// "Add Comment" over a field of five to seven lines, bound to the holder's comment.
Column {
    id: comment
    property real unit: 1
    spacing: 6

    Text {
        text: "Add Comment"
        font.pixelSize: 15 * comment.unit
        font.weight: Font.Medium
        color: AppTheme.black
    }
    ScrollView {
        id: box
        readonly property real lineHeight: field.font.pixelSize * 1.45
        width: parent.width
        height: Math.min(Math.max(field.implicitHeight, 5 * box.lineHeight), 7 * box.lineHeight)
        TextArea {
            id: field
            objectName: "commentField"
            placeholderText: "Comment"
            placeholderTextColor: AppTheme.hint
            wrapMode: TextEdit.Wrap
            font.pixelSize: 15 * comment.unit
            // The words keep off the rounded border, as in the other fields.
            padding: 10 * comment.unit
            text: DoubtsProvider.commentText
            onTextChanged: if (field.text !== DoubtsProvider.commentText) DoubtsProvider.commentText = field.text
            background: Rectangle { radius: 6; border.color: field.activeFocus ? AppTheme.fieldFocus : AppTheme.fieldBorder }
        }
    }
}
