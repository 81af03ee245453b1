import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Pdf
import Qor

// A PDF fetched into a temporary copy and shown in the PDF view: fitted to the
// width, from the first page. The pages scroll as one column; the bar below
// follows the page in view, jumps page by page and zooms, and the find field
// walks through the hits of QtPdf's own search. A failed fetch, or a file that
// is not a PDF, shows the error with a retry.
BaseScaffold {
    id: page
    objectName: "commaonPdfViewer"
    property string address
    property string pdfTitle
    // `title` is the page frame's own; callers may give either.
    appBar: AppBar {
        page: page
        title: page.pdfTitle.length > 0 ? page.pdfTitle : page.title
    }
    // The find button at the right end of the app bar; it is the page's, so it
    // is made here and put there.
    ToolButton {
        objectName: "appBarFind"
        parent: page.header
        anchors.right: parent ? parent.right : undefined
        y: (56 - height) / 2
        visible: view.visible
        icon.source: "qrc:/Qor/assets/images/search.svg"
        icon.color: AppTheme.white
        Accessible.name: "Find in the document"
        ToolTip.text: "Find in the document"
        ToolTip.visible: hovered || visualFocus
        onClicked: page.openFind()
    }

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

    readonly property bool reading: view.visible && page.visible
    // The page on the view's reading line; kept while the line is in the gap
    // between two pages.
    property int pageInView: 0
    readonly property TableView scroller: PdfReading.scrollerOf(view) as TableView
    property bool findOpen: false
    // The hit the find field last went to in this search; -1 until Enter.
    property int hit: -1
    property int hitCount: 0

    function readingLine() {
        return PdfReading.readingLine(scroller.contentY, scroller.height, scroller.atYBeginning, scroller.atYEnd)
    }
    function followScroll() {
        if (!scroller || page.document.status !== PdfDocument.Ready)
            return
        const line = readingLine()
        const cell = scroller.cellAtPosition(scroller.contentX + scroller.width / 2, line, true)
        if (cell.y >= 0)
            pageInView = cell.y
    }
    function goToPage(index) {
        if (index >= 0 && index < page.document.pageCount && laidOut())
            scroller.positionViewAtRow(index, TableView.AlignTop)
    }
    // The table has pages laid out under the reading line (it may have none
    // yet, or be between two layouts; it must not be told to scroll then).
    function laidOut() {
        return scroller.cellAtPosition(scroller.contentX + scroller.width / 2, readingLine(), true).y >= 0
    }
    // Zooms about the reading line: the spot of the page under it stays there,
    // so the reader keeps their place (and the top of the document its top).
    function zoomTo(zoom) {
        const placed = laidOut()
        const line = readingLine()
        const keep = pageInView
        const holder = scroller.itemAtCell(0, keep)
        const along = holder ? Math.max(0, Math.min(1, (line - holder.y) / holder.height)) : 0
        view.renderScale = PdfReading.clampZoom(zoom)
        if (!placed)
            return
        // The table relays its pages now, not at the next frame, so the page
        // is placed by its new size.
        scroller.forceLayout()
        const height = page.document.pagePointSize(keep).height * view.renderScale
        if (laidOut())
            scroller.positionViewAtRow(keep, TableView.AlignTop, along * height - (line - scroller.contentY))
    }
    function fitToWidth() {
        if (!view || !page.document || page.document.status !== PdfDocument.Ready)
            return
        zoomTo(PdfReading.fitWidth(view.width, page.document.pagePointSize(pageInView).width))
    }

    function openFind() {
        findOpen = true
        findBar.focusField()
    }
    function closeFind() {
        findOpen = false
        view.forceActiveFocus()
    }
    function findNext() { showHit(PdfReading.nextHit(hit, hitCount)) }
    function findPrevious() { showHit(PdfReading.previousHit(hit, hitCount)) }
    function showHit(index) {
        if (index < 0)
            return
        const search = view.searchModel
        // QtPdf's model keeps its index across searches and jumps only when
        // the index changes, so a new search that starts on the same number
        // steps aside first.
        if (search.currentResult === index && hit !== index) {
            if (hitCount > 1)
                search.currentResult = (index + 1) % hitCount
            else
                search.currentPage = (search.currentResultLink.page + 1) % page.document.pageCount
        }
        hit = index
        if (search.currentResult !== index)
            search.currentResult = index
        else
            centreHit()
    }
    // The hit goes to the middle of the view rather than to its edge, so the
    // page it is on is the page in view.
    function centreHit() {
        const link = view.searchModel.currentResultLink
        if (link.page < 0 || link.rectangles.length === 0)
            return
        view.searchModel.currentPage = link.page
        if (!laidOut())
            return
        const r = link.rectangles[0]
        const s = view.renderScale
        scroller.positionViewAtCell(0, link.page, TableView.AlignVCenter, Qt.point(0, 0),
                                    Qt.rect(r.x * s, r.y * s, r.width * s, r.height * s))
    }
    function countHits() {
        hitCount = view.searchModel.rowCount()
    }

    // Jumps land at once: a gliding jump would fight the wheel and the zoom.
    Binding { target: page.scroller; property: "animate"; value: false }
    Connections {
        target: page.scroller
        function onContentYChanged() { page.followScroll() }
        function onHeightChanged() { page.followScroll() }
    }
    Connections {
        target: view.searchModel
        function onCurrentResultChanged() { Qt.callLater(page.centreHit) }
        function onRowsInserted() { page.countHits() }
        function onModelReset() { page.countHits() }
        function onSearchStringChanged() { page.hit = -1 }
    }

    Shortcut { sequences: ["Ctrl++", "Ctrl+="]; enabled: page.reading; onActivated: page.zoomTo(PdfReading.zoomIn(view.renderScale)) }
    Shortcut { sequence: "Ctrl+-"; enabled: page.reading; onActivated: page.zoomTo(PdfReading.zoomOut(view.renderScale)) }
    Shortcut { sequence: "Ctrl+0"; enabled: page.reading; onActivated: page.fitToWidth() }
    Shortcut { sequence: "Ctrl+F"; enabled: page.reading; onActivated: page.openFind() }
    Shortcut { sequences: ["F3", "Ctrl+G"]; enabled: page.reading && page.findOpen; onActivated: page.findNext() }
    Shortcut { sequences: ["Shift+F3", "Ctrl+Shift+G"]; enabled: page.reading && page.findOpen; onActivated: page.findPrevious() }
    Shortcut { sequence: "Esc"; enabled: page.reading && page.findOpen; onActivated: page.closeFind() }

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
    PdfFindBar {
        id: findBar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        visible: page.findOpen && view.visible
        hitText: PdfReading.hitText(text, page.hit, page.hitCount)
        onNext: page.findNext()
        onPrevious: page.findPrevious()
        onClosed: page.closeFind()
    }
    PdfMultiPageView {
        id: view
        objectName: "pdfView"
        anchors.top: findBar.visible ? findBar.bottom : parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: pager.top
        visible: fetch.path.length > 0 && page.document.status === PdfDocument.Ready
        // Pages scrolled out of the view must neither cover nor take the
        // clicks of the find field above it.
        clip: true
        document: page.document
        searchString: page.findOpen ? findBar.text : ""
        onCurrentPageChanged: fetch.viewReported()
    }
    // Ctrl and the wheel zoom; the plain wheel goes on to scroll the pages.
    Item {
        anchors.fill: view
        WheelHandler {
            acceptedModifiers: Qt.ControlModifier
            target: null
            onWheel: (event) => page.zoomTo(PdfReading.wheelZoom(view.renderScale, event.angleDelta.y))
        }
    }
    PdfReadingBar {
        id: pager
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        visible: view.visible
        height: visible ? implicitHeight : 0
        pageInView: page.pageInView
        pageCount: page.document.pageCount
        zoom: view.renderScale
        onPageWanted: (index) => page.goToPage(index)
        onZoomWanted: (zoom) => page.zoomTo(zoom)
        onFitWidthWanted: page.fitToWidth()
    }
}
