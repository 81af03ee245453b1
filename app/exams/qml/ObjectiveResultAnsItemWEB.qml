import QtQuick
import Qor

// An option of a checked question, wide.
SolutionRow { unit: 1 }
