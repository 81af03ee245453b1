pragma ComponentBehavior: Bound
import QtQuick
import Qor

// The options sheet: one row per option, a divider and "Cancel". Choosing an
// option closes this sheet and runs it (it opens its own sheet).
PlayerSheet {
    id: dialog
    objectName: "optionsDialog"
    property list<OptionItem> options

    Repeater {
        model: dialog.options
        SheetRow {
            required property OptionItem modelData
            required property int index
            objectName: "option" + index
            iconName: "speed"
            text: modelData.title
            onClicked: {
                const option = modelData
                dialog.close()
                option.tapped()
            }
        }
    }
    Rectangle { width: parent.width; height: 1; color: AppTheme.fieldBorder }
    SheetRow {
        objectName: "optionsCancel"
        iconName: "close"
        text: "Cancel"
        onClicked: dialog.close()
    }
}
