import QtQuick
import Qor

// The page of an unknown route, or of a screen that does not exist yet; its
// back arrow leads back to where the user came from.
BaseScaffold {
    id: page
    objectName: "pageNotFound"
    appBar: AppBar { page: page }
    PageNotFoundPane { objectName: ""; anchors.fill: parent }
}
