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
    // The player's keys, for those who look for them here.
    Column {
        objectName: "playerKeys"
        width: parent.width
        topPadding: 8
        bottomPadding: 8
        Text {
            leftPadding: 20
            bottomPadding: 4
            text: "Keyboard shortcuts"
            font.pixelSize: 15
            font.bold: true
            color: AppTheme.black
        }
        Repeater {
            model: [["Space  K", "Play or pause"], ["\u2190 \u2192  J L", "Back or forward 10 seconds"],
                    ["\u2191 \u2193", "Volume up or down"], ["M", "Mute or unmute"],
                    ["F", "Full screen"], ["Esc", "Leave full screen"], ["<  >", "Slower or faster"]]
            Row {
                id: keyRow
                required property var modelData
                leftPadding: 20
                spacing: 16
                height: 26
                Text {
                    width: 96
                    anchors.verticalCenter: parent.verticalCenter
                    text: keyRow.modelData[0]
                    font.pixelSize: 13
                    font.bold: true
                    color: AppTheme.black
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: keyRow.modelData[1]
                    font.pixelSize: 14
                    color: AppTheme.black
                }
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
