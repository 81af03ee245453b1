import QtQuick
import Qor

// The standard build's control set, chosen by platform: the desktop set on
// Linux, macOS and Windows, the Material set on Android and Fuchsia, the iOS
// set on iOS. Tests override `platform`.
Loader {
    id: chooser
    property PlaybackController controller
    property PlayerNotifier notifier
    property string platform: Qt.platform.os
    readonly property int style: PlayerStyles.forPlatform(platform)

    sourceComponent: style === PlayerControls.IosStyle ? ios
                   : style === PlayerControls.Material ? material : desktop

    Component { id: desktop; MaterialDesktopControls { controller: chooser.controller; notifier: chooser.notifier } }
    Component { id: material; MaterialControls { controller: chooser.controller; notifier: chooser.notifier } }
    Component { id: ios; IosStyleControls { controller: chooser.controller; notifier: chooser.notifier } }
}
