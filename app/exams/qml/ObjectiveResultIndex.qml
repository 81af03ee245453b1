import QtQuick
import Qor

// An objective test in the upcoming or completed list, narrow: sized to the screen.
ObjectiveResultIndexWEB { wide: false }
