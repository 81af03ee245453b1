pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Qor

// Tabs with bold white labels and a white indicator; a tap runs the action with
// the tab's position.
TabBar {
    id: bar
    property var tabs: []
    // What a tap does: a function of the tab's position, or null (a var: Qt
    // 6.4 has no function-typed properties).
    property var tapAction: null

    background: Rectangle { color: AppTheme.brandGreen }
    // The style draws the indicator under the current tab (sliding to the
    // next) in the accent colour, above the tabs: the shell's brand green
    // would vanish on this green bar.
    Material.accent: AppTheme.white
    // A band of the bar under it, so that it does not run into a light page.
    bottomPadding: 4

    Repeater {
        model: bar.tabs
        TabButton {
            id: tab
            required property int index
            required property string modelData
            objectName: "tab_" + modelData
            text: modelData
            Accessible.name: modelData
            contentItem: Text {
                text: tab.text
                color: AppTheme.white
                font.bold: true
                font.pixelSize: 17
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle { color: "transparent" }
            FocusRing { shown: tab.visualFocus; cornerRadius: 0 }
            onClicked: if (bar.tapAction) bar.tapAction(tab.index)
        }
    }
}
