import QtQuick
import Qor

// The phone control set in the Material style: the desktop set with a back
// button at the top left and the position in bold.
MaterialDesktopControls {
    objectName: "materialControls"
    style: PlayerControls.Material
    phoneStyle: true
}
