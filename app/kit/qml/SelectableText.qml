import QtQuick
import Qor

// What people wrote (a doubt, a reply, a chat message), shown so it can be
// selected and copied: dragged over with the mouse, or after a click with
// Shift and the arrows, and Ctrl+C. The text is shown as written, never as
// markup. A plain click still does what a click on the card holding it does
// (`tapAction`, a function or null).
TextEdit {
    id: edit
    property var tapAction: null

    readOnly: true
    selectByMouse: true
    selectByKeyboard: true
    activeFocusOnTab: false
    textFormat: TextEdit.PlainText
    wrapMode: TextEdit.Wrap
    selectionColor: AppTheme.brandGreen
    selectedTextColor: AppTheme.white
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    TapHandler {
        enabled: !!edit.tapAction
        onTapped: if (edit.selectedText.length === 0) edit.tapAction()
    }
}
