import QtQuick
import Qor

// The offline tests page, narrow: an app bar with a back arrow over the list.
BaseScaffold {
    id: page
    objectName: "offlineTestIndex"
    appBar: AppBar { page: page; title: "Offline Test" }
    OfflineTestContainer { anchors.fill: parent }
}
