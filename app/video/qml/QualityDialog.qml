import QtQuick
import Qor

// The sources of the video in list order; the selected quality has a check
// mark. Choosing one closes the sheet with it.
PlayerSheet {
    id: dialog
    objectName: "qualityDialog"
    readonly property string selectedQuality: VideoSourceProvider.selected ? VideoSourceProvider.selected.quality : ""
    signal chosen(var source)

    Repeater {
        model: VideoSourceProvider.videoUrls
        SheetRow {
            objectName: "quality" + modelData.quality
            highlighted: modelData.quality === dialog.selectedQuality
            iconName: modelData.quality === dialog.selectedQuality ? "check" : ""
            iconColor: AppTheme.brandGreen
            text: modelData.quality
            onClicked: {
                dialog.chosen(modelData)
                dialog.close()
            }
        }
    }
}
