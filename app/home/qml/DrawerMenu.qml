import QtQuick
import Qor

// The narrow drawer: 70 % of the window wide, with the simpler header.
DrawerMenuWEB {
    objectName: "drawerMenu"
    width: ScreenUtil.windowWidth * 0.7
    header: DrawerHeader {}
}
