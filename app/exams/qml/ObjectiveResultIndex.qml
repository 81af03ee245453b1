import QtQuick
import Qor

// An objective test in the upcoming or completed list, narrow.
ObjectiveResultIndexWEB {}
