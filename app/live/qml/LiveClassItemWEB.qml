import QtQuick
import Qor

// A live class, wide: a live or completed class plays in the live player.
LiveClassCard {
    id: card
    open: (liveClass) => Navigator.push("WebviewWindowsPlayerLive",
                                        { liveClass: liveClass, classType: card.classType })
}
