pragma ComponentBehavior: Bound
import QtQuick
import Qor

// Where the picture comes from: "Camera" or "Gallery". The holder closes the
// sheet itself once a source is chosen.
Column {
    id: sheet
    objectName: "imageSourceSheet"
    // Also opened from the conversation, which serves the wide layout too.
    readonly property real unit: ScreenUtil.wide ? 1 : ScreenUtil.scale
    width: parent ? parent.width : 0

    Repeater {
        model: ListModel {
            ListElement { name: "imageSourceCamera"; icon: "camera.svg"; label: "Camera"; source: "camera" }
            ListElement { name: "imageSourceGallery"; icon: "photo.svg"; label: "Gallery"; source: "" }
        }
        delegate: Column {
            id: row
            required property string name
            required property string icon
            required property string label
            required property string source
            required property int index
            width: sheet.width
            // The thin divider between the two rows.
            Rectangle {
                visible: row.index > 0
                width: parent.width
                height: 1
                color: AppTheme.fieldBorder
            }
            Item {
                objectName: row.name
                width: parent.width
                height: 52 * sheet.unit
                Image {
                    id: icon
                    x: 12 * sheet.unit
                    anchors.verticalCenter: parent.verticalCenter
                    width: 26 * sheet.unit
                    height: width
                    sourceSize.width: Math.round(width)
                    sourceSize.height: Math.round(height)
                    source: "qrc:/Qor/assets/images/" + row.icon
                }
                Text {
                    anchors.left: icon.right
                    anchors.leftMargin: 18 * sheet.unit
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.label
                    font.pixelSize: Math.round(16 * sheet.unit)
                    color: AppTheme.black
                }
                TapArea { label: row.label; onTapped: DoubtsProvider.pickImage(row.source) }
            }
        }
    }
}
