import QtQuick
import Qor

// The green band at the top of the drawer: who is signed in.
Rectangle {
    color: AppTheme.brandGreen
    implicitHeight: 50 + 60
    Row {
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Rectangle {
            width: 50
            height: 50
            radius: 25
            color: AppTheme.white
            border.color: "#9E9E9E"
            Image { anchors.centerIn: parent; source: "qrc:/Qor/assets/images/person.svg"; width: 34; height: 34 }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 3
            Text { objectName: "drawerName"; text: UserProvider.userName; color: AppTheme.white; font.pixelSize: 18; font.weight: Font.Medium }
            Text { text: UserProvider.mobile; color: AppTheme.white; font.pixelSize: 14 }
        }
    }
}
