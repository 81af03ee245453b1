import QtQuick
import QtQuick.Controls
import QtTest
import Qor

// The sign-in and recovery screens as the user meets them: what the fields let
// through, that Enter does not submit, and that the sixth character of the code
// sends the check.
Item {
    id: root
    width: 1000
    height: 800

    Component { id: loginComponent; Login { anchors.fill: parent } }
    Component { id: loginWebComponent; LoginWEB { anchors.fill: parent } }
    Component { id: changeComponent; ChangePassword { anchors.fill: parent; mobile: "9876543210"; userId: 1 } }
    Component {
        id: otpComponent
        ScreenTypeVerifyOTP { anchors.fill: parent; mobile: "9876543210" }
    }
    // A second field to copy from, so that pasting goes through the clipboard.
    TextEdit { id: source; visible: false }

    TestCase {
        name: "Login"
        when: windowShown

        property real savedWidth

        // Narrow screens scale with the window width they are told of.
        function init() {
            savedWidth = ScreenUtil.windowWidth
            ScreenUtil.windowWidth = 400
            while (Navigator.messageBar.showing)
                Navigator.messageBar.dismiss()
        }
        function cleanup() {
            ScreenUtil.windowWidth = savedWidth
        }

        function paste(field, text) {
            source.text = text
            source.selectAll()
            source.copy()
            field.forceActiveFocus()
            field.paste()
        }

        function test_fields_data() {
            return [
                { tag: "pasted number keeps its digits", field: "mobileField", paste: "98-76 543", kept: "9876543" },
                { tag: "number stops at ten", field: "mobileField", paste: "98765432109", kept: "9876543210" },
                { tag: "dashed number of ten keeps ten", field: "mobileField", paste: "987-654-3210", kept: "9876543210" },
                { tag: "password drops @ and -", field: "passwordField", type: "a@b-c. 1", kept: "abc. 1" },
                { tag: "pasted password drops @ and -", field: "passwordField", paste: "x@y-z", kept: "xyz" },
            ]
        }
        function test_fields(data) {
            for (const component of [loginComponent, loginWebComponent]) {
                const screen = createTemporaryObject(component, root)
                const field = findChild(screen, data.field)
                if (data.paste !== undefined) {
                    paste(field, data.paste)
                } else {
                    field.forceActiveFocus()
                    for (const c of data.type)
                        keyClick(c)
                }
                compare(field.text, data.kept)
            }
        }

        function test_passwordHiddenUntilEye() {
            const screen = createTemporaryObject(loginComponent, root)
            const field = findChild(screen, "passwordField")
            compare(field.echoMode, TextInput.Password)
            mouseClick(findChild(field, "revealButton"))
            compare(field.echoMode, TextInput.Normal)
        }

        // A screen reader names the fields and the eye; Tab reaches the eye and
        // the button, which shows the focus ring.
        function test_namedAndReachedByTab() {
            const screen = createTemporaryObject(loginComponent, root)
            const mobile = findChild(screen, "mobileField")
            const password = findChild(screen, "passwordField")
            const eye = findChild(password, "revealButton")
            compare(mobile.Accessible.name, "Mobile number")
            compare(password.Accessible.name, "Password")
            compare(eye.Accessible.name, "Show password")
            compare(eye.ToolTip.text, "Show password")
            password.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(eye.activeFocus)
            keyClick(Qt.Key_Space)
            compare(password.echoMode, TextInput.Normal)
            compare(eye.Accessible.name, "Hide password")
            const button = findChild(screen, "loginButtonControl")
            for (let i = 0; i < 5 && !button.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(button.activeFocus)
            const ring = findChild(button, "focusRing")
            verify(ring.visible)
            compare(ring.border.color, AppTheme.focusRing)
        }

        function test_enterDoesNotSubmit() {
            const screen = createTemporaryObject(loginComponent, root)
            findChild(screen, "passwordField").forceActiveFocus()
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Enter)
            wait(20)
            verify(!Navigator.messageBar.showing, "nothing was checked or sent")
        }

        function test_buttonShowsTheFirstProblem() {
            const screen = createTemporaryObject(loginComponent, root)
            paste(findChild(screen, "passwordField"), "secret")
            mouseClick(findChild(screen, "loginButton"))
            compare(Navigator.messageBar.text, "Please enter valid mobile number")
            compare(findChild(screen, "passwordField").text, "secret", "the fields keep their text")

            const change = createTemporaryObject(changeComponent, root)
            paste(findChild(change, "newPasswordField"), "abc")
            paste(findChild(change, "confirmPasswordField"), "abd")
            Navigator.messageBar.dismiss()
            mouseClick(findChild(change, "changePasswordButton"))
            compare(Navigator.messageBar.text, "Your new password does not match with confirm password")
        }

        function test_sixthCharacterSubmits() {
            ScreenUtil.windowWidth = 1000
            const chooser = createTemporaryObject(otpComponent, root)
            tryCompare(UserProvider, "resendSecondsLeft", 20)
            verify(!UserProvider.canResend)
            const screen = chooser.item
            compare(screen.objectName, "VerifyOTPWEB")
            findChild(screen, "otpInput").forceActiveFocus()
            for (const c of "12345")
                keyClick(c)
            compare(chooser.code, "12345")
            wait(50)
            compare(UserProvider.status, Status.Ideal, "five characters send nothing")
            keyClick("6")
            compare(chooser.code, "123456")
            // No service answers here; that the check went out is enough.
            tryVerify(function () { return UserProvider.status !== Status.Ideal }, 5000,
                      "the sixth character sent the check")
            keyClick("7")
            compare(chooser.code, "123456", "six boxes hold six characters")

            // The chooser keeps the code when the window turns narrow.
            ScreenUtil.windowWidth = 400
            compare(chooser.item.objectName, "VerifyOTP")
            compare(chooser.code, "123456")
            ScreenUtil.windowWidth = 1000
            verify(/^Resend OTP in (20|19) Sec$/.test(findChild(chooser.item, "resendCountdown").text))
        }
    }
}
