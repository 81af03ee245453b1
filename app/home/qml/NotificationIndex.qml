import QtQuick
import Qor

// The notifications page: five sample cards; nothing is loaded yet.
BaseScaffold {
    id: page
    objectName: "notificationIndex"
    appBar: AppBar { page: page; title: "Notifications" }

    ListView {
        anchors.fill: parent
        anchors.margins: 10 * ScreenUtil.scale
        spacing: 10 * ScreenUtil.scale
        model: 5
        delegate: ThemeCard {
            width: ListView.view.width
            elevation: 4
            cornerRadius: 4
            plain: true
            implicitHeight: body.implicitHeight + 10 * ScreenUtil.scale
            Column {
                id: body
                x: 10 * ScreenUtil.scale
                y: 5 * ScreenUtil.scale
                width: parent.width - 20 * ScreenUtil.scale
                Text { text: "this is title place"; font.bold: true }
                Text { text: "this is title place"; font.bold: true; font.pixelSize: 15 }
                Text { anchors.right: parent.right; text: "dd/MMM/yyyy"; font.bold: true; font.pixelSize: 13; color: "#97999E" }
            }
        }
    }
}
