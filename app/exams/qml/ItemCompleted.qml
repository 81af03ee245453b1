import QtQuick
import Qor

// A completed or offline test, narrow: sized to the screen, with "View Copy"
// beside "Result".
ItemCompletedWEB { wide: false }
