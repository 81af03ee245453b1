import QtQuick
import Qor

// An attachment tile, narrow: scaled to the screen.
AskDoubtAddFileWEB {
    unit: ScreenUtil.scale
}
