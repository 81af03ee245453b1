import QtQuick
import Qor

// A live class, narrow: a live or completed class plays in the video player.
LiveClassCard {
    id: card
    open: (liveClass) => {
        const hosted = liveClass.videoType === "bunny_cdn"
        Navigator.push("VideoPlayerWindows",
                       { url: liveClass.videoUrl, isYoutube: !hosted, videoId: hosted ? liveClass.videoId : 0 })
    }
}
