import QtQuick
import Qor

// The submission's confirmation, wide.
ObjectiveConfirmation { unit: 1 }
