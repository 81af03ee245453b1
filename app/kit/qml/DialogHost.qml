import QtQuick
import QtQuick.Controls
import Qor

// Opens the dialogs and bottom sheets that the global navigator asks for, over
// whatever page is on top.
Item {
    id: host
    // Every dialog and sheet that is open, so that a move to the login screen can close them all.
    property var openPopups: []
    // The bottom sheets among them, oldest first.
    property var openSheets: []

    function track(popup) {
        // A file dialog draws its own controls and has no font to set.
        if ("font" in popup)
            popup.font = AppTheme.controlFont
        openPopups.push(popup)
        popup.closed.connect(function () {
            const at = openPopups.indexOf(popup)
            if (at >= 0)
                openPopups.splice(at, 1)
        })
    }

    Connections {
        target: Navigator
        function onDialogRequested(id, kind, properties) {
            const component = Qt.createComponent(Routes.screenUrl(kind))
            if (component.status !== Component.Ready) {
                console.warn("dialog", kind, component.errorString())
                Navigator.dialogClosed(id)
                return
            }
            const props = Object.assign({ dialogId: id }, properties)
            const dialog = component.createObject(host.Overlay.overlay, props)
            dialog.closed.connect(function () {
                Navigator.dialogClosed(id)
                dialog.destroy()
            })
            host.track(dialog)
            dialog.open()
        }
        function onBottomSheetRequested(content) {
            const sheet = sheetComponent.createObject(host.Overlay.overlay, { content: content })
            const sheets = host.openSheets
            sheets.push(sheet)
            sheet.closed.connect(function () {
                const at = sheets.indexOf(sheet)
                if (at >= 0)
                    sheets.splice(at, 1)
                sheet.destroy()
            })
            host.track(sheet)
            sheet.open()
        }
        function onCloseTopSheetRequested() {
            if (host.openSheets.length > 0)
                host.openSheets[host.openSheets.length - 1].close()
        }
        function onDismissAllRequested() {
            for (const popup of host.openPopups.slice())
                popup.close()
        }
    }

    Component {
        id: sheetComponent
        PlatformBottomSheet {}
    }
}
