import QtQuick
import QtWebEngine

// The class's page from the service: loaded as it is, on a transparent
// background, with no pop-up windows and no way away from it. Without a web
// view (it could not start) or with an empty page the area stays blank.
Item {
    id: area
    property string pageText

    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: WebEngineView {
            objectName: "livePageView"
            backgroundColor: "transparent"
            settings.javascriptCanOpenWindows: false
            settings.playbackRequiresUserGesture: false
            settings.localContentCanAccessFileUrls: false
            onNewWindowRequested: function (request) {}
            onNavigationRequested: function (request) {
                // Only our own load of the page text; frames inside it may load
                // what they embed.
                if (!request.isMainFrame)
                    return
                if (request.navigationType === WebEngineNavigationRequest.TypedNavigation
                        && request.url.toString().startsWith("data:"))
                    return
                request.reject()
            }
        }
        onLoaded: area.load()
    }
    onPageTextChanged: load()

    function load() {
        const view = loader.item as WebEngineView
        if (view && area.pageText.length > 0)
            view.loadHtml(area.pageText, "about:blank")
    }
}
