import QtQuick
import Qor

// One option of the current question, wide.
ObjectiveOptionRow { unit: 1 }
