import QtQuick
import Qor

// One option of the current question, narrow.
ObjectiveOptionRow { unit: ScreenUtil.scale }
