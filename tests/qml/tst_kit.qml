import QtQuick
import QtQuick.Controls
import QtTest
import Qor

Item {
    id: root
    width: 600
    height: 600

    Component {
        id: containerComponent
        BaseUiContainer {
            anchors.fill: parent
            content: Component { Text { objectName: "content"; text: "rows" } }
        }
    }
    Component { id: confirmComponent; ConfirmAlertDialog {} }
    Component { id: imageComponent; ThemeImageView { width: 100; height: 100 } }
    Component { id: fieldComponent; ThemeInputField { width: 200 } }
    Component { id: fullErrorComponent; ErrorDisplayWidget { message: "Server down" } }
    Component { id: errorComponent; ErrorDisplayNewWidget { width: 300; message: "Server down" } }
    Component { id: messageBarComponent; MessageBarView { width: 400 } }
    Component {
        id: sheetComponent
        PlatformBottomSheet {
            property int taps: 0
            content: Component {
                Rectangle {
                    objectName: "tile"
                    width: 200
                    height: 60
                    TapHandler { onTapped: taps++ }
                }
            }
        }
    }
    Component {
        id: cardComponent
        Column {
            property int taps: 0
            ThemeCard {
                id: tappable
                objectName: "tappable"
                width: 200
                height: 60
                mainText: "Physics"
                tapAction: () => parent.taps++
                SelectableText { objectName: "words"; width: 200; text: "Why does ice float?"; tapAction: tappable.tapAction }
            }
            ThemeCard { objectName: "still"; width: 200; height: 60; mainText: "Notice" }
        }
    }
    Component { id: ringComponent; ProgressCircle { width: 80; height: 80; colour: "#00FF00" } }
    // Reads the clipboard back.
    TextEdit { id: clipboard; visible: false }

    TestCase {
        name: "Kit"
        when: windowShown

        function test_container_data() {
            return [
                { tag: "loading shows nothing", state: PageState.Loading, message: "", retry: true,
                  content: false, error: false },
                { tag: "data shows the content", state: PageState.Content, message: "Old failure", retry: true,
                  content: true, error: false },
                { tag: "empty says the page's text", state: PageState.Empty, message: "Old failure", retry: true,
                  content: false, error: true, text: "No record found.", button: true },
                { tag: "failure without a text", state: PageState.Error, message: "", retry: true,
                  content: false, error: true, text: "No record found.", button: true },
                { tag: "failure without retry", state: PageState.Error, message: "Server down",
                  retry: false, content: false, error: true, text: "Server down", button: false },
            ]
        }
        function test_container(data) {
            let retried = 0
            const c = createTemporaryObject(containerComponent, root, {
                pageState: data.state, error: data.message,
                retry: data.retry ? function () { retried++ } : null })
            const content = findChild(c, "content")
            compare(content !== null && content.visible, data.content)
            const error = findChild(c, "containerError")
            compare(error.visible, data.error)
            if (!data.error)
                return
            compare(findChild(error, "errorMessage").text, data.text)
            compare(findChild(error, "copyDebugInfo").visible, data.state === PageState.Error)
            const button = findChild(error, "retryButton")
            compare(button.visible, data.button)
            if (data.button) {
                mouseClick(button)
                compare(retried, 1)
            }
        }

        function test_homeLayoutSizes() {
            compare(AppTheme.leftMenuWidth(1000), 400)
            compare(AppTheme.leftMenuWidth(800), 320)
            compare(AppTheme.sliderHeight(1000, true), 330)
            compare(AppTheme.sliderHeight(1000, false), 600)
        }

        function test_confirmWithoutTitle() {
            const dialog = createTemporaryObject(confirmComponent, root, { title: "", question: "Sure?" })
            dialog.open()
            tryCompare(dialog, "opened", true)
            verify(!findChild(dialog.contentItem, "confirmTitle").visible)
            dialog.close()
        }

        // A sheet on its way out still shows, under the one opened after
        // it; a tap on the new sheet reaches only the new sheet.
        function test_closingSheetTakesNoTap() {
            const leaving = createTemporaryObject(sheetComponent, root)
            leaving.open()
            tryCompare(leaving, "opened", true)
            const above = createTemporaryObject(sheetComponent, root)
            above.open()
            tryCompare(above, "opened", true)
            const tile = findChild(above.contentItem, "tile")
            mouseClick(tile)
            compare(above.taps, 1)
            compare(leaving.taps, 1) // both open: the tap reaches both
            leaving.close()
            verify(leaving.visible) // still fading out
            mouseClick(tile)
            compare(above.taps, 2)
            compare(leaving.taps, 1)
            tryCompare(leaving, "visible", false)
        }

        function test_badPictureShowsPlaceholder() {
            const image = createTemporaryObject(imageComponent, root, { address: "file:///no/such/picture.png" })
            tryCompare(image, "status", Image.Error)
            verify(findChild(image, "placeholder").visible)
        }

        function test_fieldFilters_data() {
            return [
                { tag: "mobile keeps digits", filter: "mobilrNumberAllow", typed: "98-76 543", kept: "9876543" },
                { tag: "password drops symbols", filter: "dotSpecialSymbolsallow", typed: "a@b-c.d", kept: "abc.d" },
            ]
        }
        function test_fieldFilters(data) {
            const field = createTemporaryObject(fieldComponent, root, { filter: data.filter, longest: 10 })
            field.forceActiveFocus()
            for (const ch of data.typed)
                keyClick(ch)
            compare(field.text, data.kept)
        }

        function clipboardText() {
            clipboard.text = ""
            clipboard.paste()
            return clipboard.text
        }
        function emptyMessageBar() {
            while (Navigator.messageBar.showing)
                Navigator.messageBar.dismiss()
        }
        function clearClipboard() {
            clipboard.text = "before"
            clipboard.selectAll()
            clipboard.copy()
        }

        function test_errorDisplaysCopyDebugInfo_data() {
            return [
                { tag: "full-page error", component: fullErrorComponent },
                { tag: "error in a page", component: errorComponent },
            ]
        }
        function test_errorDisplaysCopyDebugInfo(data) {
            emptyMessageBar()
            clearClipboard()
            const display = createTemporaryObject(data.component, root)
            const button = findChild(display, "copyDebugInfo")
            verify(button.visible)
            compare(button.text, "Copy debug info")
            mouseClick(button)
            verify(clipboardText().startsWith("Version: "))
            compare(Navigator.messageBar.text, "Debug info copied.")
            emptyMessageBar()
        }

        function test_messageBarCarriesTheCopy() {
            emptyMessageBar()
            clearClipboard()
            const bar = createTemporaryObject(messageBarComponent, root)
            Navigator.showErrorMessage("Something went wrong.", 1)
            const action = findChild(bar, "messageBarAction")
            verify(action.visible)
            compare(action.text, "Copy debug info")
            mouseClick(action)
            verify(clipboardText().startsWith("Version: "))
            compare(Navigator.messageBar.text, "Debug info copied.")
            verify(!action.visible)
            emptyMessageBar()
        }

        // The bar stays until closed: by its close button, or Escape while the
        // focus is in it; an error is an alert for a screen reader.
        function test_messageBarCloses_data() {
            return [ { tag: "close button", key: false }, { tag: "Escape", key: true } ]
        }
        function test_messageBarCloses(data) {
            emptyMessageBar()
            const bar = createTemporaryObject(messageBarComponent, root)
            Navigator.showErrorMessage("No internet connection", 1, SnackbarType.Error)
            verify(bar.visible)
            compare(bar.Accessible.role, Accessible.AlertMessage)
            compare(bar.Accessible.name, "No internet connection")
            const close = findChild(bar, "messageBarClose")
            compare(close.Accessible.name, "Close message")
            if (data.key) {
                close.forceActiveFocus()
                verify(Navigator.messageBar.held, "the focus holds the message")
                keyClick(Qt.Key_Escape)
            } else {
                mouseClick(close)
            }
            verify(!Navigator.messageBar.showing)
            verify(!Navigator.messageBar.held)
        }

        // A card that takes taps is a Tab stop with the focus ring; Enter and
        // Space run it; the card that takes none is passed over.
        function test_cardByKeyboard() {
            const column = createTemporaryObject(cardComponent, root)
            const card = findChild(column, "tappable")
            compare(card.Accessible.role, Accessible.Button)
            compare(card.Accessible.name, "Physics")
            column.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(card.activeFocus)
            verify(findChild(card, "focusRing").visible)
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Space)
            compare(column.taps, 2)
            keyClick(Qt.Key_Tab)
            verify(!findChild(column, "still").activeFocus)
        }

        // Written text can be selected and copied with the keyboard; a click
        // on it still opens its card, a selection made by dragging does not.
        function test_selectableText() {
            clearClipboard()
            const column = createTemporaryObject(cardComponent, root)
            const words = findChild(column, "words")
            mouseClick(words, 5, 5)
            compare(column.taps, 1)
            words.forceActiveFocus()
            keyClick(Qt.Key_A, Qt.ControlModifier)
            keyClick(Qt.Key_C, Qt.ControlModifier)
            compare(clipboardText(), "Why does ice float?")
            mouseDrag(words, 2, 5, 60, 0)
            verify(words.selectedText.length > 0)
            compare(column.taps, 1)
        }

        function test_longestLengthEnforced() {
            const field = createTemporaryObject(fieldComponent, root, { longest: 4 })
            field.forceActiveFocus()
            for (const ch of "123456")
                keyClick(ch)
            compare(field.text, "1234")
        }
    

        // The ring fills clockwise from the top: a quarter reaches the right
        // edge but not the bottom, and the grey track shows where it is empty.
        function test_progressRingFillsFromTheTop() {
            const ring = createTemporaryObject(ringComponent, root, { value: 0.3 })
            waitForRendering(ring)
            const image = grabImage(ring)
            const green = Qt.color("#00FF00")
            compare(image.pixel(40, 2), green)       // top
            compare(image.pixel(78, 40), green)      // right
            verify(image.pixel(40, 78) !== green)    // bottom: not reached
            verify(image.pixel(2, 40) !== green)     // left
            verify(Qt.colorEqual(image.pixel(2, 40), "#E0E0E0"))
        }
    }
}
