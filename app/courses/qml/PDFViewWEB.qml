import QtQuick
import QtQuick.Controls
import QtWebEngine
import Qor

// A PDF in the web view: a web address, or a note saved in our documents
// folder. Other addresses are refused (see PdfViewing).
BaseScaffold {
    id: page
    objectName: "pdfViewWEB"
    property string address
    readonly property string source: PdfViewing.webViewAddress(address)
    readonly property bool refused: PdfViewing.isRefused(address)
    readonly property WebEngineView web: viewLoader.item as WebEngineView

    appBar: AppBar { page: page }

    Component.onCompleted: Qt.callLater(function () { viewLoader.active = !page.refused })

    BusyIndicator {
        anchors.centerIn: parent
        visible: viewLoader.active && viewLoader.status !== Loader.Ready && viewLoader.status !== Loader.Error
        running: visible
    }

    // A transparent card with clipped corners, 20 pixels in from every side.
    Rectangle {
        anchors.fill: parent
        anchors.margins: 20
        radius: 6
        color: "transparent"
        clip: true
        visible: viewLoader.status === Loader.Ready
        Loader {
            id: viewLoader
            objectName: "webViewLoader"
            anchors.fill: parent
            active: false
            sourceComponent: webView
            onStatusChanged: {
                if (status === Loader.Error)
                    Qt.callLater(errorDialog.show, "WEBVIEW", "The web view could not be created.")
                else if (status === Loader.Ready && page.source.length > 0)
                    (viewLoader.item as WebEngineView).url = page.source
            }
        }
        ProgressBar {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            visible: page.web ? page.web.loading : false
            value: page.web ? page.web.loadProgress / 100 : 0
        }
    }
    Component {
        id: webView
        WebEngineView {
            objectName: "pdfWebView"
            backgroundColor: "transparent"
            settings.pluginsEnabled: true
            settings.javascriptCanOpenWindows: false
            // No pop-up windows.
            onNewWindowRequested: function (request) {}
        }
    }

    ErrorDisplayNewWidget {
        objectName: "refusedAddress"
        anchors.centerIn: parent
        width: parent.width - 32
        visible: page.refused
        message: "This PDF can not be opened here."
    }

    Dialog {
        id: errorDialog
        objectName: "platformErrorDialog"
        property string code
        property string detail
        function show(code, detail) {
            errorDialog.code = code
            errorDialog.detail = detail
            open()
        }
        anchors.centerIn: parent
        modal: true
        title: "Error"
        Column {
            spacing: 8
            Text { text: "Code: " + errorDialog.code }
            Text { text: "Message: " + errorDialog.detail }
        }
        footer: DialogButtonBox {
            Button { text: "Continue"; onClicked: errorDialog.close() }
        }
    }
}
