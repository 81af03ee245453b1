import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Qor

// Everything above the splash: the one page stack that the global navigator
// drives, with the progress overlay, the dialogs and the message bar.
Pane {
    id: shell
    padding: 0
    background: null
    font: AppTheme.controlFont
    Material.theme: Material.Light
    Material.primary: AppTheme.brandGreen
    Material.accent: AppTheme.brandGreen
    Material.background: AppTheme.white

    PageStack {
        id: pages
        anchors.fill: parent
    }
    // Back, Ctrl+Q and F11 on every page, and the keyboard for what is on top.
    WindowKeys {
        stack: pages
    }

    ProgressOverlay {
        anchors.fill: parent
        visible: Navigator.progressCount > 0
    }

    DialogHost {
        anchors.fill: parent
    }

    MessageBarView {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }
}
