import QtQuick
import QtQuick.Controls
import QtWebEngine
import Qor

// An information page: the service's HTML, shown without running scripts and
// never navigated away from. A link opens outside the program, and only when it
// is a web address.
BaseScaffold {
    id: page
    objectName: "termsPolicyContainer"
    required property int policyType
    // `title` is the page frame's own.
    required property TermsAndPolicyProvider provider

    appBar: AppBar { page: page; title: page.title }

    function load() { page.provider.getTermsPolicy(page.policyType) }
    Component.onCompleted: Qt.callLater(page.load)

    WebEngineView {
        id: view
        objectName: "pageView"
        anchors.fill: parent
        anchors.leftMargin: 16 * ScreenUtil.scale
        anchors.rightMargin: 16 * ScreenUtil.scale
        anchors.topMargin: 16 * ScreenUtil.scale
        visible: page.provider.pageState === PageState.Content
        settings.javascriptEnabled: false
        settings.pluginsEnabled: false
        settings.localContentCanAccessFileUrls: false
        backgroundColor: AppTheme.pageBackground
        onNavigationRequested: function (request) {
            // Only our own loadHtml (a typed load of the page text) may change
            // the page: no link, form, refresh or redirect in the service's HTML
            // does. A link opens outside the program when it is a web address.
            if (!request.isMainFrame)
                return
            if (request.navigationType === WebEngineNavigationRequest.TypedNavigation
                    && request.url.toString().startsWith("data:"))
                return
            request.reject()
            if (request.navigationType === WebEngineNavigationRequest.LinkClickedNavigation)
                Utils.openUrl(request.url.toString())
        }
        onNewWindowRequested: function (request) { Utils.openUrl(request.requestedUrl.toString()) }
    }
    Connections {
        target: page.provider
        function onChanged() {
            if (page.provider.pageState === PageState.Content)
                view.loadHtml(page.provider.pageHtml(page.provider.description), "about:blank")
        }
    }

    // Pulling the error display down reloads the page, as its retry does.
    RefreshPane {
        objectName: "pageErrorPane"
        anchors.fill: parent
        visible: page.provider.pageState === PageState.Error
        onRefresh: page.load()
        ErrorDisplayWidget {
            objectName: "pageError"
            anchors.fill: parent
            message: page.provider.error
            retry: () => page.load()
        }
    }
}
