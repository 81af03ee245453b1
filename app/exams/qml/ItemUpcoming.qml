import QtQuick
import Qor

// An upcoming written test, narrow.
ItemUpcomingWEB {}
