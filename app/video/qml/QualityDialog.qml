import QtQuick
import Qor

// The sources of the video in list order; the selected quality has a check
// mark. Choosing one closes the sheet with its row.
PlayerSheet {
    id: dialog
    objectName: "qualityDialog"
    readonly property string selectedQuality: VideoSourceProvider.selected ? VideoSourceProvider.selected.quality : ""
    signal chosen(int row)

    Repeater {
        model: VideoSourceProvider.videoUrls
        SheetRow {
            id: source
            required property int index
            required property string quality
            objectName: "quality" + quality
            highlighted: quality === dialog.selectedQuality
            iconName: quality === dialog.selectedQuality ? "check" : ""
            iconColor: AppTheme.brandGreen
            text: quality
            onClicked: {
                dialog.chosen(source.index)
                dialog.close()
            }
        }
    }
}
