pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Qor

// Opens the sheets of a control set over the whole window and reports their
// opening, choices and closing to the set's rules (`logic`).
Item {
    id: sheets
    required property PlayerControls logic

    function open(component, properties) {
        const sheet = component.createObject(sheets.Overlay.overlay, properties || {})
        sheet.open()
        return sheet
    }
    function openOptions() {
        logic.sheetOpened()
        open(optionsComponent).closed.connect(logic.optionsClosed)
    }
    function openSpeed() {
        logic.sheetOpened()
        const sheet = open(speedComponent, { speeds: logic.speeds, current: logic.speed })
        sheet.chosen.connect(logic.speedChosen)
        sheet.closed.connect(logic.speedSheetClosed)
    }
    function openQuality() {
        logic.sheetOpened()
        open(qualityComponent).chosen.connect(logic.qualityChosen)
    }

    Component {
        id: optionsComponent
        OptionsDialog {
            options: [
                OptionItem {
                    title: sheets.logic.controller ? sheets.logic.controller.speedEntryTitle : ""
                    onTapped: sheets.openSpeed()
                },
                OptionItem {
                    title: "Video Quality"
                    onTapped: sheets.openQuality()
                }
            ]
        }
    }
    Component {
        id: speedComponent
        PlaybackSpeedDialog {}
    }
    Component {
        id: qualityComponent
        QualityDialog {}
    }
}
