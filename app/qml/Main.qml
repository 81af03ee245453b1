import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Qor

// The main window: one page stack that the global navigator drives, with the
// progress overlay, the dialogs and the message bar above it.
ApplicationWindow {
    id: window
    title: "qor"
    x: 10
    y: 10
    width: 1280
    height: 720
    visible: false
    color: AppTheme.white
    font.family: AppTheme.fontFamily

    Material.theme: Material.Light
    Material.primary: AppTheme.brandGreen
    Material.accent: AppTheme.brandGreen
    Material.background: AppTheme.white

    onWidthChanged: ScreenUtil.windowWidth = width
    onHeightChanged: ScreenUtil.windowHeight = height
    Component.onCompleted: {
        ScreenUtil.windowWidth = width
        ScreenUtil.windowHeight = height
    }

    PageStack {
        id: pages
        anchors.fill: parent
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
