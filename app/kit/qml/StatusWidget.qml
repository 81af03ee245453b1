import QtQuick
import Qor

// A brand-green pill with a white icon and text.
Rectangle {
    id: pill
    property url icon
    property string text
    // What a tap does: a function, or null for a pill that takes no taps (a
    // var: Qt 6.4 has no function-typed properties).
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
        Image {
            id: picture
            visible: String(pill.icon).length > 0
            source: pill.icon
            width: 18 * pill.unit
            height: width
            sourceSize.width: width
        }
        // The gap goes with the icon: a pill without one starts at its text.
        SpacerHorizontal {
            visible: picture.visible
            gap: 4 * pill.unit
        }
        // ThemeText capitalises; in capitals instead with the upper-case flag.
        ThemeText {
            id: statusText
            objectName: "statusText"
            anchors.verticalCenter: parent.verticalCenter
            value: pill.text
            text: pill.upperCase ? pill.text.toUpperCase() : Utils.capitalize(value)
            color: AppTheme.white
            font.pixelSize: 13 * pill.unit
        }
    }
    Accessible.role: tapAction ? Accessible.NoRole : Accessible.StaticText
    Accessible.name: statusText.text
    TapArea {
        label: statusText.text
        cornerRadius: pill.radius
        enabled: !!pill.tapAction
        visible: enabled
        onTapped: pill.tapAction()
    }
}
