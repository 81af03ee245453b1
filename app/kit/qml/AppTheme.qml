pragma Singleton
import QtQuick

// `lightTheme`: the colours and text styles every screen uses.
QtObject {
    readonly property string fontFamily: "Rubik"
    // Every label shows as written: the Material style would set buttons and
    // tabs in capitals ("LOGIN" for "Login"). Set on the shell and on every
    // dialog and sheet, it reaches each control below them.
    readonly property font controlFont: Qt.font({ capitalization: Font.MixedCase })

    readonly property color brandGreen: "#2A6900"
    readonly property color darkGreen: "#276000"
    readonly property color pageBackground: "#F3F3F3"
    readonly property color white: "#FFFFFF"
    readonly property color black: "#000000"
    readonly property color hint: "#979797"
    // Grey text where the design says only "grey": the darkest grey that still
    // reads as secondary, and reads (4.5:1) on white and on the page background.
    readonly property color secondaryText: "#6E6E6E"
    readonly property color disabledButton: "#D8D8D8"
    readonly property color fieldBorder: "#E0E0E0"
    readonly property color fieldFocus: "#2196F3"
    readonly property color dialogBorder: "#D8D8D8"
    readonly property color sheetBorder: "#626262"
    readonly property color sheetTick: "#D6D5D5"
    readonly property color cardEdge: "#EDEDED"
    readonly property color errorRed: "#D32F2F"
    readonly property color infoGreen: "#2A6900"
    // The keyboard focus ring: the brand colour with a white inner line, so it
    // shows on the green bars as on white cards.
    readonly property color focusRing: "#2A6900"
    readonly property color focusRingInner: "#FFFFFF"

    // Text sizes of the three styles (the theme's medium body, large body and
    // large title styles).
    readonly property real regularSize: 14
    readonly property real mediumSize: 16
    readonly property real boldSize: 22
    readonly property int appBarTitleSize: 18

    // Sizes of the home frame that follow from the window: the left menu and
    // the side-tab list take 40 % of the width, at most 400; the banner
    // carousel is 60 % of the width, at most 330 on the desktop.
    function leftMenuWidth(availableWidth) { return Math.min(availableWidth * 0.4, 400) }
    function sliderHeight(availableWidth, desktop) {
        return desktop ? Math.min(availableWidth * 0.6, 330) : availableWidth * 0.6
    }
}
