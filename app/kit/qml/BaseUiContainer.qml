import QtQuick
import Qor

// What the holder's page state says: nothing while loading (the progress
// overlay covers the page), the content, or the error display with the
// holder's failure text or this page's own text, and the retry action.
Item {
    id: container
    property Component content
    property int pageState: PageState.Loading
    property string error
    // Said for an empty list, and for a failure that brought no text.
    property string fallback: "No record found."
    property var retry: null

    Loader {
        anchors.fill: parent
        active: container.pageState === PageState.Content
        sourceComponent: container.content
    }
    ErrorDisplayNewWidget {
        objectName: "containerError"
        anchors.centerIn: parent
        width: parent.width - 32
        visible: container.pageState === PageState.Empty || container.pageState === PageState.Error
        message: container.pageState === PageState.Error && container.error.length > 0 ? container.error
                                                                                           : container.fallback
        retry: container.retry
        failure: container.pageState === PageState.Error
    }
}
