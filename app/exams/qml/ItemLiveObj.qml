import QtQuick
import Qor

// A live objective test, narrow: sized to the screen.
ItemLiveObjWEB { wide: false }
