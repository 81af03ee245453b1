import QtQuick
import QtQuick.Controls
import Qor

// A white rounded field: grey border, blue when focused. The longest length is
// enforced; `filter` names an input filter ("mobilrNumberAllow",
// "dotSpecialSymbolsallow") that drops every character it does not allow, typed
// or pasted. A password field hides its text behind "•" with an eye button.
TextField {
    id: field
    property bool password: false
    property bool desktop: false
    property string hint
    property url prefixIcon
    property string filter
    property int longest: 32767
    property bool revealed: false
    readonly property real unit: desktop ? 1 : ScreenUtil.scale

    placeholderText: hint
    // The hint names the field for a screen reader ("Mobile Number"); a field
    // may name itself otherwise.
    Accessible.name: hint
    placeholderTextColor: AppTheme.hint
    // With a filter the length is cut after filtering, so that dropped
    // characters of a pasted text do not cost allowed ones their place.
    maximumLength: filter.length > 0 ? 32767 : longest
    echoMode: password && !revealed ? TextInput.Password : TextInput.Normal
    passwordCharacter: "•"
    color: AppTheme.black
    font.pixelSize: (desktop ? 15 : 14 * unit)
    leftPadding: (String(field.prefixIcon).length > 0 ? 40 : 10) * unit
    rightPadding: (password ? 44 : 10) * unit
    topPadding: 10 * unit
    bottomPadding: 12 * unit
    implicitHeight: desktop ? Math.min(50, contentHeight + topPadding + bottomPadding)
                            : contentHeight + topPadding + bottomPadding

    onTextEdited: {
        if (filter.length === 0)
            return
        const kept = Utils.applyFilter(filter, text).slice(0, longest)
        if (kept !== text) {
            const position = cursorPosition - (text.length - kept.length)
            text = kept
            cursorPosition = Math.max(0, position)
        }
    }

    background: Rectangle {
        radius: 8
        color: AppTheme.white
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? AppTheme.fieldFocus : AppTheme.fieldBorder
    }

    Image {
        visible: String(field.prefixIcon).length > 0
        source: field.prefixIcon
        x: 10 * field.unit
        anchors.verticalCenter: parent.verticalCenter
        width: 20 * field.unit
        height: width
        sourceSize.width: width
    }
    IconButton {
        objectName: "revealButton"
        label: field.revealed ? "Hide password" : "Show password"
        visible: field.password
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        icon.source: field.revealed ? "qrc:/Qor/assets/images/eye_open.svg"
                                    : "qrc:/Qor/assets/images/eye_closed.svg"
        icon.color: AppTheme.hint
        // Reached by Tab; a click leaves the focus in the field.
        focusPolicy: Qt.TabFocus
        onClicked: field.revealed = !field.revealed
    }
}
