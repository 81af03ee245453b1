import QtQuick
import Qor

// The ask form, wide.
AskDoubtForm { objectName: "AskDoubtSectionWEB"; wide: true }
