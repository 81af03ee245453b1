import QtQuick
import Qor

// An option of a checked question, narrow.
SolutionRow { unit: ScreenUtil.scale }
