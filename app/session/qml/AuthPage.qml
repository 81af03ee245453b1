import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qor

// The frame of the sign-in and recovery screens: a column padded 24 that
// scrolls when the window is too low, starting with the logo band. Wide screens
// use fixed sizes and a 600-pixel column; narrow ones fill the width and scale.
BaseScaffold {
    id: page
    property bool desktop: false
    readonly property real unit: desktop ? 1 : ScreenUtil.scale
    readonly property real formWidth: desktop ? Math.min(600, page.width - 48) : page.width - 48
    property real topGap: desktop ? 50 : 30 * unit
    property real logoBand: desktop ? 200 : page.width / 3
    property real logoGap: desktop ? 40 : 30 * unit
    default property alias content: column.data

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: (flick.width - width) / 2
            y: 24
            width: page.formWidth
            spacing: 0

            Item { Layout.preferredHeight: page.topGap }
            Image {
                objectName: "logo"
                Layout.fillWidth: true
                Layout.preferredHeight: page.logoBand
                source: "qrc:/Qor/assets/images/logo.png"
                fillMode: Image.PreserveAspectFit
                sourceSize.height: 400
                smooth: true
                mipmap: true
            }
            Item { Layout.preferredHeight: page.logoGap }
        }
    }
}
