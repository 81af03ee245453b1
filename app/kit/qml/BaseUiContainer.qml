import QtQuick
import Qor

// Data or its absence: nothing while loading (the progress overlay covers the
// page), the content when there is data, otherwise the error display with the
// message ("No record found." when there is none) and the retry action.
Item {
    id: container
    property Component content
    property bool hasData: false
    property string message
    property bool loading: false
    property var retry: null

    readonly property string shown: loading ? "loading" : hasData ? "content" : "error"

    Loader {
        anchors.fill: parent
        active: container.shown === "content"
        sourceComponent: container.content
    }
    ErrorDisplayNewWidget {
        objectName: "containerError"
        anchors.centerIn: parent
        width: parent.width - 32
        visible: container.shown === "error"
        message: container.message.length > 0 ? container.message : "No record found."
        retry: container.retry
    }
}
