import QtQuick
import QtQuick.Controls
import Qor

// A brand-green pill with a white icon and text.
Rectangle {
    id: pill
    property url icon
    property string text
    property var tapAction: null
    property bool desktop: false
    property bool upperCase: false
    readonly property real unit: desktop ? 1 : ScreenUtil.scale

    implicitWidth: content.implicitWidth + 40 * unit
    implicitHeight: content.implicitHeight + 14 * unit
    radius: 20 * unit
    color: AppTheme.brandGreen

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 4 * pill.unit
        Image {
            visible: pill.icon.toString().length > 0
            source: pill.icon
            width: 18 * pill.unit
            height: width
            sourceSize.width: width
        }
        Text {
            objectName: "statusText"
            anchors.verticalCenter: parent.verticalCenter
            text: pill.upperCase ? pill.text.toUpperCase() : Utils.capitalize(pill.text)
            color: AppTheme.white
            font.pixelSize: 13 * pill.unit
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: !!pill.tapAction
        onClicked: pill.tapAction()
    }
}
