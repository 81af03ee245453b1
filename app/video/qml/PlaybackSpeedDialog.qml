pragma ComponentBehavior: Bound
import QtQuick
import Qor

// The eight speeds; the current one has a check mark. Choosing one closes the
// sheet with it.
PlayerSheet {
    id: dialog
    objectName: "playbackSpeedDialog"
    property var speeds: []
    property real current: 1.0
    signal chosen(real speed)

    Repeater {
        model: dialog.speeds
        SheetRow {
            required property real modelData
            objectName: "speed" + PlayerStyles.speedText(modelData)
            highlighted: modelData === dialog.current
            iconName: modelData === dialog.current ? "check" : ""
            iconColor: AppTheme.brandGreen
            text: PlayerStyles.speedText(modelData)
            onClicked: {
                dialog.chosen(modelData)
                dialog.close()
            }
        }
    }
}
