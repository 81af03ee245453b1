import QtQuick
import Qor

// A centred message with a round retry button when there is a retry action,
// and "Copy debug info" when it tells of a failure (not of an empty list).
Column {
    id: display
    property string message
    // A function, or null for no button (a var: Qt 6.4 has no function-typed
    // properties, and a signal could not say whether anything listens).
    property var retry: null
    property bool failure: true

    spacing: 20 * ScreenUtil.scale
    topPadding: spacing
    bottomPadding: spacing

    Text {
        objectName: "errorMessage"
        width: display.width
        text: display.message.length > 0 ? display.message : "Something went wrong."
        font.bold: true
        font.pixelSize: 15
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    RetryButton {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: !!display.retry
        onClicked: display.retry()
    }
    CopyDebugInfoButton {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: display.failure
    }
}
