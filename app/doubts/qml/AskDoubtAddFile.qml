import QtQuick
import Qor

// An attachment tile, narrow.
AskDoubtAddFileWEB { unit: ScreenUtil.scale }
