import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qor

// The raised brand-green button; it looks disabled when it has no action.
// The button sits inside a plain item because Qt Quick Controls' buttons keep
// the name `action` for themselves.
Item {
    id: root
    property string label
    // What a press does: a function, or null for a disabled button (a var:
    // Qt 6.4 has no function-typed properties, and a signal could not say
    // whether anything listens).
    property var action: null
    property real textSize: 16
    property real cornerRadius: 6
    property bool fullWidth: false
    property bool desktop: false
    readonly property real unit: desktop ? 1 : ScreenUtil.scale
    readonly property alias down: button.down
    signal clicked()

    implicitWidth: button.implicitWidth
    implicitHeight: fullWidth ? 45 : button.implicitHeight
    Layout.fillWidth: fullWidth

    Button {
        id: button
        objectName: root.objectName.length > 0 ? root.objectName + "Control" : ""
        anchors.fill: parent
        text: root.label
        enabled: !!root.action
        Accessible.name: root.label
        onClicked: {
            root.clicked()
            root.action()
        }
        leftPadding: 16 * root.unit
        rightPadding: 16 * root.unit
        topPadding: (root.desktop ? 15 : 8) * root.unit
        bottomPadding: (root.desktop ? 15 : 8) * root.unit
        topInset: 0
        bottomInset: 0

        contentItem: Text {
            objectName: "themeButtonLabel"
            text: button.text
            color: AppTheme.white
            font.bold: true
            font.pixelSize: root.textSize * (root.desktop ? 1 : ScreenUtil.scale)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: root.cornerRadius * root.unit
            color: button.enabled ? AppTheme.brandGreen : AppTheme.disabledButton
            opacity: button.down ? 0.85 : 1
        }
        FocusRing {
            shown: button.visualFocus
            cornerRadius: root.cornerRadius * root.unit
        }
    }
}
