import QtQuick
import Qor

// The submission's confirmation, narrow.
ObjectiveConfirmation { unit: ScreenUtil.scale }
