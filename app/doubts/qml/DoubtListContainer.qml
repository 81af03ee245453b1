import QtQuick
import Qor

// A student's doubt card, narrow: scaled to the screen, its PDF in the web view.
DoubtListContainerWEB {
    wide: false
    pdfViewer: "PDFViewWEB"
}
