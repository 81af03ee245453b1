import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qor

// The bar below the PDF: the page in view with buttons to the previous and
// next page, and the zoom with its buttons and "fit width". It fits the
// narrowest window (360), so find is only in the app bar.
Rectangle {
    id: bar
    property int pageInView
    property int pageCount
    property real zoom: 1
    signal pageWanted(int index)
    signal zoomWanted(real zoom)
    signal fitWidthWanted()

    color: AppTheme.white
    implicitHeight: 48
    RowLayout {
        anchors.centerIn: parent
        height: parent.height
        spacing: 0
        ToolButton {
            objectName: "previousPage"
            Accessible.name: "Previous page"
            ToolTip.text: "Previous page"
            ToolTip.visible: hovered || visualFocus
            text: "‹"
            font.pixelSize: 24
            enabled: bar.pageInView > 0
            onClicked: bar.pageWanted(bar.pageInView - 1)
        }
        Text {
            objectName: "pageNumber"
            text: (bar.pageInView + 1) + " / " + bar.pageCount
            font.pixelSize: AppTheme.mediumSize
            horizontalAlignment: Text.AlignHCenter
            Layout.minimumWidth: 64
        }
        ToolButton {
            objectName: "nextPage"
            Accessible.name: "Next page"
            ToolTip.text: "Next page"
            ToolTip.visible: hovered || visualFocus
            text: "›"
            font.pixelSize: 24
            enabled: bar.pageInView < bar.pageCount - 1
            onClicked: bar.pageWanted(bar.pageInView + 1)
        }
        Item { implicitWidth: 16 }
        ToolButton {
            objectName: "zoomOut"
            text: "−"
            font.pixelSize: 20
            enabled: bar.zoom > PdfReading.minZoom + 0.001
            Accessible.name: "Zoom out"
            ToolTip.text: "Zoom out"
            ToolTip.visible: hovered || visualFocus
            onClicked: bar.zoomWanted(PdfReading.zoomOut(bar.zoom))
        }
        Text {
            objectName: "zoomText"
            text: PdfReading.zoomText(bar.zoom)
            font.pixelSize: AppTheme.mediumSize
            horizontalAlignment: Text.AlignHCenter
            Layout.minimumWidth: 52
        }
        ToolButton {
            objectName: "zoomIn"
            text: "+"
            font.pixelSize: 20
            enabled: bar.zoom < PdfReading.maxZoom - 0.001
            Accessible.name: "Zoom in"
            ToolTip.text: "Zoom in"
            ToolTip.visible: hovered || visualFocus
            onClicked: bar.zoomWanted(PdfReading.zoomIn(bar.zoom))
        }
        ToolButton {
            objectName: "fitWidth"
            icon.source: "qrc:/Qor/assets/images/fit_width.svg"
            Accessible.name: "Fit width"
            ToolTip.visible: hovered
            ToolTip.text: "Fit width (Ctrl+0)"
            onClicked: bar.fitWidthWanted()
        }
    }
}
