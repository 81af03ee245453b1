import QtQuick
import Qor

// A live written test, narrow: "Paper" opens the in-app PDF viewer.
ItemLiveWEB {}
