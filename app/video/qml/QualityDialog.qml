pragma ComponentBehavior: Bound
import QtQuick
import Qor

// The sources of the video in list order; the selected quality has a check
// mark. Choosing one closes the sheet with its row.
PlayerSheet {
    id: dialog
    objectName: "qualityDialog"
    readonly property string selectedQuality: VideoSourceProvider.selected ? VideoSourceProvider.selected.quality : ""
    signal chosen(int row)

    BoundedList {
        objectName: "qualityList"
        width: dialog.width
        maxHeight: (dialog.parent ? dialog.parent.height : 600) * 0.8
        model: VideoSourceProvider.videoUrls
        delegate: SheetRow {
            id: source
            required property int index
            required property string quality
            width: ListView.view.width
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
