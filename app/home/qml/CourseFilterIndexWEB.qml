pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Qor

// The courses of a dashboard category, wide: every category on the left (the
// selected one in green), the chosen category's courses on the right.
BaseScaffold {
    id: page
    objectName: "courseFilterIndexWEB"
    property string courseKind
    appBar: AppBar { page: page; title: DashboarProvider.selectedGridName }

    ListView {
        id: categories
        objectName: "categoryList"
        width: Math.min(Window.width * 0.4, 400)
        height: parent.height
        clip: true
        spacing: 10
        topMargin: 10
        bottomMargin: 10
        model: DashboarProvider.gridList
        delegate: ThemeCard {
            id: entry
            required property int index
            required property string label
            required property bool selected
            mainText: entry.label
            x: 10
            width: categories.width - 20
            implicitHeight: caption.implicitHeight + 32 + 5
            colour: entry.selected ? AppTheme.brandGreen : AppTheme.white
            tapAction: () => DashboarProvider.changeGrid(entry.index)
            Text {
                id: caption
                x: 16
                y: 16
                width: parent.width - 32
                text: entry.label
                font.bold: true
                font.pixelSize: AppTheme.mediumSize
                color: entry.selected ? AppTheme.white : AppTheme.black
                wrapMode: Text.Wrap
            }
        }
    }
    CourseFilterContainerWEB {
        x: categories.width
        width: parent.width - categories.width
        height: parent.height
    }
}
