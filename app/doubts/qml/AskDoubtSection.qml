import QtQuick
import Qor

// The ask form, narrow, scaled to the screen.
AskDoubtForm { objectName: "AskDoubtSection"; wide: false }
