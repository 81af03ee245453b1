import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material
import Qor

// The brand-green app bar. The title is `titleWidget` when given, else a centred
// text. The leading button is `leading` when given, else a menu button (with
// `showMenu`) that opens the page's drawer, else a back arrow that pops the page.
// `bottomBar` (the `bottom` of the design: a tab bar, say) sits below in a band 56 high, or 0 without
// `giveBarSpace`.
ToolBar {
    id: bar
    property string title
    property Component titleWidget
    property Component leading
    // Buttons at the right end of the bar.
    property Component trailing
    property bool showMenu: false
    property Component bottomBar
    property bool giveBarSpace: true
    // The page whose drawer the menu button opens.
    property var page

    // The style's own shadow draws the bar into a layer and blurs it on every
    // page's first frame; a short gradient below the bar looks the same.
    Material.elevation: 0
    Material.background: AppTheme.brandGreen
    Material.foreground: AppTheme.white
    padding: 0
    implicitHeight: 56 + (bottomBar ? (giveBarSpace ? 56 : bottomLoader.implicitHeight) : 0)

    Item {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        height: 56

        Loader {
            id: leadingLoader
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: bar.leading ? bar.leading : (bar.showMenu ? menuButton : backButton)
        }
        Loader {
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: bar.titleWidget ? leadingLoader.right : undefined
            anchors.horizontalCenter: bar.titleWidget ? undefined : parent.horizontalCenter
            sourceComponent: bar.titleWidget ? bar.titleWidget : titleText
        }
        Loader {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: bar.trailing
        }
    }
    Rectangle {
        objectName: "appBarShadow"
        anchors.top: parent.bottom
        width: parent.width
        height: 8
        gradient: Gradient {
            GradientStop { position: 0; color: "#47000000" }
            GradientStop { position: 0.5; color: "#14000000" }
            GradientStop { position: 1; color: "#00000000" }
        }
    }
    Loader {
        id: bottomLoader
        anchors.top: row.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: bar.giveBarSpace ? 56 : 0
        sourceComponent: bar.bottomBar
    }

    Component {
        id: titleText
        Text {
            objectName: "appBarTitle"
            text: bar.title
            color: AppTheme.white
            font.bold: true
            font.pixelSize: AppTheme.appBarTitleSize
            elide: Text.ElideRight
        }
    }
    Component {
        id: menuButton
        ToolButton {
            objectName: "appBarMenu"
            icon.source: "qrc:/Qor/assets/images/menu.svg"
            icon.color: AppTheme.white
            onClicked: {
                Utils.closeKeyboard()
                if (bar.page && bar.page.openDrawer)
                    bar.page.openDrawer()
            }
        }
    }
    Component {
        id: backButton
        ToolButton {
            objectName: "appBarBack"
            icon.source: "qrc:/Qor/assets/images/back.svg"
            icon.color: AppTheme.white
            onClicked: {
                Utils.closeKeyboard()
                Navigator.pop()
            }
        }
    }
}
