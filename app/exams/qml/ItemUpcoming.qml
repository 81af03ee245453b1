import QtQuick
import Qor

// An upcoming written test, narrow: sized to the screen.
ItemUpcomingWEB { wide: false }
