import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Pdf
import Qor

// A PDF fetched into a temporary copy and shown in the PDF view: fitted to the
// width, from the first page, with buttons to move between pages. A failed
// fetch, or a file that is not a PDF, shows the error with a retry.
BaseScaffold {
    id: page
    objectName: "commaonPdfViewer"
    property string address
    property string pdfTitle
    // `title` is the page frame's own; callers may give either.
    appBar: AppBar { page: page; title: page.pdfTitle.length > 0 ? page.pdfTitle : page.title }

    PdfFetch {
        id: fetch
        address: page.address
        document: documentComponent.createObject(null)
    }
    readonly property var document: fetch.document
    Component {
        id: documentComponent
        PdfDocument {}
    }
    Binding { target: page.document; property: "source"; value: fetch.fileUrl }
    Connections {
        target: page.document
        function onStatusChanged() {
            fetch.viewReported()
            if (page.document.status === PdfDocument.Ready)
                Qt.callLater(page.fitToWidth)
        }
    }
    Component.onCompleted: fetch.fetch()

    function fitToWidth() {
        if (!view || !page.document || page.document.status !== PdfDocument.Ready)
            return
        view.scaleToWidth(view.width, view.height)
        view.goToPage(0)
    }

    BusyIndicator {
        objectName: "pdfLoading"
        anchors.centerIn: parent
        visible: fetch.loading
        running: visible
        Material.accent: AppTheme.brandGreen
    }
    ErrorDisplayNewWidget {
        objectName: "pdfError"
        anchors.centerIn: parent
        width: parent.width - 32
        visible: !fetch.loading && (fetch.error.length > 0 || page.document.status === PdfDocument.Error)
        message: fetch.error.length > 0 ? fetch.error : "This file is not a PDF."
        retry: () => fetch.fetch()
    }
    PdfMultiPageView {
        id: view
        objectName: "pdfView"
        anchors.fill: parent
        anchors.bottomMargin: pager.height
        visible: fetch.path.length > 0 && page.document.status === PdfDocument.Ready
        document: page.document
        onCurrentPageChanged: fetch.viewReported()
    }
    Row {
        id: pager
        objectName: "pager"
        visible: view.visible
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        height: visible ? 48 : 0
        spacing: 16
        ToolButton {
            objectName: "previousPage"
            text: "‹"
            font.pixelSize: 24
            enabled: view.currentPage > 0
            onClicked: view.goToPage(view.currentPage - 1)
        }
        Text {
            objectName: "pageNumber"
            anchors.verticalCenter: parent.verticalCenter
            text: (view.currentPage + 1) + " / " + page.document.pageCount
            font.pixelSize: AppTheme.mediumSize
        }
        ToolButton {
            objectName: "nextPage"
            text: "›"
            font.pixelSize: 24
            enabled: view.currentPage < page.document.pageCount - 1
            onClicked: view.goToPage(view.currentPage + 1)
        }
    }
}
