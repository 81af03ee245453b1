import QtQuick
import Qor

// The green band of the narrow drawer: name and mobile number.
Rectangle {
    color: AppTheme.brandGreen
    implicitHeight: 90 * ScreenUtil.scale
    Column {
        x: 16 * ScreenUtil.scale
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3
        Text { text: UserProvider.userName; color: AppTheme.white; font.pixelSize: 18; font.weight: Font.Medium }
        Text { text: UserProvider.mobile; color: AppTheme.white }
    }
}
