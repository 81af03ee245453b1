.pragma library
// Outlines of the player's icons on a 24 x 24 grid (our own drawings).
var paths = {
    "play": "M7 4.5v15l12.5-7.5z",
    "pause": "M6 4.5h4v15H6zM14 4.5h4v15h-4z",
    "replay": "M12 5V1.5L7 6.5l5 5V8a5 5 0 1 1-5 5H5a7 7 0 1 0 7-8z",
    "skip_back": "M12 5V1.5L7 6.5l5 5V8a5.5 5.5 0 1 1-5.5 5.5H4.5A7.5 7.5 0 1 0 12 5z",
    "skip_forward": "M12 5V1.5l5 5-5 5V8a5.5 5.5 0 1 0 5.5 5.5h2A7.5 7.5 0 1 1 12 5z",
    "volume_up": "M3 9v6h4l5 5V4L7 9zM14 7.2v9.6a5 5 0 0 0 0-9.6zM14 3.2v2.1a7 7 0 0 1 0 13.4v2.1a9 9 0 0 0 0-17.6z",
    "volume_off": "M3 9v6h4l5 5V4L7 9zM15.6 8.2l-1.4 1.4L16.6 12l-2.4 2.4 1.4 1.4L18 13.4l2.4 2.4 1.4-1.4L19.4 12l2.4-2.4-1.4-1.4L18 10.6z",
    "fullscreen": "M4 4h6v2H6v4H4zM14 4h6v6h-2V6h-4zM4 14h2v4h4v2H4zM18 14h2v6h-6v-2h4z",
    "fullscreen_exit": "M8 4h2v6H4V8h4zM14 4h2v4h4v2h-6zM4 14h6v6H8v-4H4zM14 14h6v2h-4v4h-2z",
    "more_vert": "M10 5a2 2 0 1 0 4 0a2 2 0 1 0-4 0zM10 12a2 2 0 1 0 4 0a2 2 0 1 0-4 0zM10 19a2 2 0 1 0 4 0a2 2 0 1 0-4 0z",
    "speed": "M12 4a9 9 0 0 0-7.8 13.5l1.7-1A7 7 0 1 1 19 12a7 7 0 0 1-.9 3.5l1.7 1A9 9 0 0 0 12 4zM10.6 13.4a2 2 0 0 0 2.8 0L18 7l-6.4 4.6a2 2 0 0 0-1 1.8z",
    "close": "M6.4 5L5 6.4 10.6 12 5 17.6 6.4 19 12 13.4 17.6 19 19 17.6 13.4 12 19 6.4 17.6 5 12 10.6z",
    "check": "M9 16.2L4.8 12l-1.4 1.4L9 19 21 7l-1.4-1.4z",
    "error": "M12 2a10 10 0 1 0 0 20a10 10 0 1 0 0-20zM11 15h2v2h-2zM11 7h2v6h-2z",
    "arrow_back": "M20 11H7.8l5.6-5.6L12 4l-8 8 8 8 1.4-1.4L7.8 13H20z"
}
