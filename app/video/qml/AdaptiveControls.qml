import QtQuick
import Qor

// The control set over the picture: always the desktop set in the desktop
// build; in the standard build chosen by platform: the desktop set on Linux,
// macOS and Windows, the Material set on Android and Fuchsia, the iOS set on
// iOS. Tests override `platform`.
Loader {
    id: chooser
    property PlaybackController controller
    property PlayerNotifier notifier
    property string platform: Qt.platform.os
    readonly property int style: controller && !controller.desktopBuild ? PlayerStyles.forPlatform(platform)
                                                                        : PlayerControls.MaterialDesktop

    // The player's keys go to the set shown; true when it took the key.
    function keyPressed(key: int, text: string): bool {
        const desktop = chooser.item as MaterialDesktopControls
        if (desktop)
            return desktop.logic.keyPressed(key, text)
        const ios = chooser.item as IosStyleControls
        return ios ? ios.logic.keyPressed(key, text) : false
    }

    active: controller !== null
    sourceComponent: style === PlayerControls.IosStyle ? ios
                   : style === PlayerControls.Material ? material : desktop

    // The set shown follows the player's controller (a new one for another
    // quality) and notifier.
    Binding { target: chooser.item; property: "controller"; value: chooser.controller; when: chooser.item !== null }
    Binding { target: chooser.item; property: "notifier"; value: chooser.notifier; when: chooser.item !== null }

    Component { id: desktop; MaterialDesktopControls {} }
    Component { id: material; MaterialControls {} }
    Component { id: ios; IosStyleControls {} }
}
