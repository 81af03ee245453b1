import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Qor

// The brand-green app bar. The title is `titleWidget` when given, else a centred
// text. The leading button is `leading` when given, else a menu button (with
// `showMenu`) that opens the page's drawer, else a back arrow that pops the page.
// `bottomBar` (the `bottom` of the design: a tab bar, say) sits below in a band 56 high, or 0 without
// `giveBarSpace`. `trailing` and `bottomBar` are items of the page (declared
// where the page is, so they name the page's own ids); the bar only places them.
ToolBar {
    id: bar
    property string title
    property Component titleWidget
    property Component leading
    // Buttons at the right end of the bar.
    property Item trailing
    property bool showMenu: false
    property Item bottomBar
    property bool giveBarSpace: true
    // The page whose drawer the menu button opens (a var: the pages that
    // hand theirs on through a property of their own start it as null).
    property var page

    // The style's own shadow draws the bar into a layer and blurs it on every
    // page's first frame; a short gradient below the bar looks the same.
    Material.elevation: 0
    Material.background: AppTheme.brandGreen
    Material.foreground: AppTheme.white
    padding: 0
    implicitHeight: 56 + (bottomBar ? (giveBarSpace ? 56 : bottomBar.implicitHeight) : 0)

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
        // What the bar's own menu and back buttons do is said here, as their
        // components below are made by the loader and name nothing outside.
        Connections {
            target: bar.leading ? null : leadingLoader.item
            ignoreUnknownSignals: true
            function onClicked() {
                Utils.closeKeyboard()
                if (!bar.showMenu)
                    Navigator.pop()
                else if (bar.page && bar.page.openDrawer)
                    bar.page.openDrawer()
            }
        }
        Loader {
            id: titleLoader
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: bar.titleWidget ? leadingLoader.right : undefined
            anchors.horizontalCenter: bar.titleWidget ? undefined : parent.horizontalCenter
            sourceComponent: bar.titleWidget ? bar.titleWidget : titleText
        }
        Binding {
            target: bar.titleWidget ? null : titleLoader.item
            property: "text"
            value: bar.title
        }
        Item {
            id: trailingSlot
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: bar.trailing ? bar.trailing.implicitWidth : 0
            height: bar.trailing ? bar.trailing.implicitHeight : 0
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
    Item {
        id: bottomSlot
        anchors.top: row.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: bar.giveBarSpace ? 56 : 0
    }
    function place(item: Item, slot: Item) {
        if (!item)
            return
        item.parent = slot
        item.anchors.fill = slot
    }
    onTrailingChanged: bar.place(bar.trailing, trailingSlot)
    onBottomBarChanged: bar.place(bar.bottomBar, bottomSlot)
    Component.onCompleted: {
        bar.place(bar.trailing, trailingSlot)
        bar.place(bar.bottomBar, bottomSlot)
    }

    Component {
        id: titleText
        Text {
            objectName: "appBarTitle"
            Accessible.role: Accessible.Heading
            Accessible.name: text
            color: AppTheme.white
            font.bold: true
            font.pixelSize: AppTheme.appBarTitleSize
            elide: Text.ElideRight
        }
    }
    Component {
        id: menuButton
        IconButton {
            objectName: "appBarMenu"
            label: "Open menu"
            icon.source: "qrc:/Qor/assets/images/menu.svg"
            icon.color: AppTheme.white
        }
    }
    Component {
        id: backButton
        IconButton {
            objectName: "appBarBack"
            label: "Back"
            icon.source: "qrc:/Qor/assets/images/back.svg"
            icon.color: AppTheme.white
        }
    }
}
