import QtQuick
import Qor

// A live objective test, narrow.
ItemLiveObjWEB {}
