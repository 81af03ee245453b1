import QtQuick
import Qor

// A live class, wide: a live or completed class plays in the live player.
LiveClassItem {
    id: card
    required property liveClassRes liveClass

    function play() {
        Navigator.push("WebviewWindowsPlayerLive", { liveClass: card.liveClass, classType: card.classType })
    }
}
