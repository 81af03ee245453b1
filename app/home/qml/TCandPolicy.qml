import QtQuick
import Qor

// The information page opened from the drawers; it makes its own holder.
TermsPolicyContainer {
    objectName: "tcAndPolicy"
}
