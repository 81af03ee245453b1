import QtQuick
import QtQuick.Controls
import Qor

// Opens the dialogs and bottom sheets that the global navigator asks for, over
// whatever page is on top.
Item {
    id: host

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
            dialog.open()
        }
        function onBottomSheetRequested(content) {
            const sheet = sheetComponent.createObject(host.Overlay.overlay, { content: content })
            sheet.closed.connect(function () { sheet.destroy() })
            sheet.open()
        }
    }

    Component {
        id: sheetComponent
        PlatformBottomSheet {}
    }
}
