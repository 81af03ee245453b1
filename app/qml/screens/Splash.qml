import QtQuick
import Qor

// The logo for three seconds; then the stored user decides between the dashboard
// and the login screen, and the splash leaves the stack.
BaseScaffold {
    id: splash
    objectName: "splash"
    property int delay: 3000

    Component.onCompleted: {
        Api.configureClient()
        timer.start()
    }

    Timer {
        id: timer
        interval: splash.delay
        onTriggered: Navigator.replaceNamed("CommonScreenTypes",
                                            UserProvider.checkForUser() ? ScreenTypesEnum.Dashboard
                                                                        : ScreenTypesEnum.Login)
    }

    Image {
        objectName: "splashLogo"
        anchors.centerIn: parent
        width: splash.width * 0.6
        height: width
        source: "qrc:/Qor/assets/images/logo.png"
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
    }
}
