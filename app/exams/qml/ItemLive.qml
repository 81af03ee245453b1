import QtQuick
import Qor

// A live written test, narrow: sized to the screen, and "Paper" opens the
// in-app PDF viewer.
ItemLiveWEB { wide: false }
