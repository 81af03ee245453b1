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
        model: [
            { name: "imageSourceCamera", icon: "camera.svg", label: "Camera", source: "camera" },
            { name: "imageSourceGallery", icon: "photo.svg", label: "Gallery", source: "" }
        ]
        delegate: Column {
            required property var modelData
            required property int index
            width: sheet.width
            // The thin divider between the two rows.
            Rectangle {
                visible: index > 0
                width: parent.width
                height: 1
                color: AppTheme.fieldBorder
            }
            Item {
                objectName: modelData.name
                width: parent.width
                height: 52 * sheet.unit
                Image {
                    id: icon
                    x: 12 * sheet.unit
                    anchors.verticalCenter: parent.verticalCenter
                    width: 26 * sheet.unit
                    height: width
                    sourceSize: Qt.size(width, height)
                    source: "qrc:/Qor/assets/images/" + modelData.icon
                }
                Text {
                    anchors.left: icon.right
                    anchors.leftMargin: 18 * sheet.unit
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData.label
                    font.pixelSize: 16 * sheet.unit
                    color: AppTheme.black
                }
                TapHandler { onTapped: DoubtsProvider.pickImage(modelData.source) }
            }
        }
    }
}
