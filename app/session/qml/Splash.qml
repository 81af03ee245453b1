import QtQuick
import Qor

// The logo for three seconds; then the stored user decides between the dashboard
// and the login screen, and the splash gives way to that page. It is drawn with
// plain Qt Quick so that it can be the very first frame.
Rectangle {
    id: splash
    objectName: "splash"
    property int delay: 3000
    // True for the first splash, which stands over the empty page stack.
    property bool overStack: false
    color: AppTheme.pageBackground

    Component.onCompleted: {
        Api.configureClient()
        timer.start()
    }

    Timer {
        id: timer
        interval: splash.delay
        // Only the first page moves on: a splash that something already covered
        // (a route opened at start) leaves the stack alone.
        onTriggered: if (!splash.overStack || Navigator.depth === 0) UserProvider.openStartPage()
    }

    Image {
        objectName: "splashLogo"
        anchors.centerIn: parent
        width: splash.width * 0.6
        height: width
        // Decoded at the size it is drawn (at most the file's 512), so it is
        // never scaled down on screen and needs no mipmaps.
        sourceSize.width: Math.min(512, Math.ceil(width))
        source: "qrc:/Qor/assets/images/logo.png"
        fillMode: Image.PreserveAspectFit
        smooth: true
    }
}
