import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material
import Qor

// Sign-in with a mobile number and a password. The checks and the exchange are
// `AuthForms.login`'s; Enter in a field does not submit.
AuthPage {
    id: screen
    objectName: "Login"

    MobileField {
        id: mobile
        desktop: screen.desktop
    }
    PasswordField {
        id: password
        objectName: "passwordField"
        desktop: screen.desktop
        Layout.topMargin: 16 * screen.unit
    }
    ThemeButton {
        objectName: "loginButton"
        label: "Login"
        desktop: screen.desktop
        fullWidth: true
        textSize: 18
        cornerRadius: 4
        Layout.topMargin: 25 * screen.unit
        action: function () { AuthForms.login(mobile.text, password.text) }
    }
    Item { Layout.preferredHeight: (screen.desktop ? 10 : 5 * screen.unit) }
    Button {
        objectName: "forgotPasswordButton"
        Layout.alignment: Qt.AlignHCenter
        flat: true
        font.capitalization: Font.MixedCase
        text: "Forgot Password?"
        font.pixelSize: 15 * (screen.desktop ? 1 : screen.unit)
        Material.foreground: AppTheme.brandGreen
        onClicked: Navigator.pushNamed("CommonScreenTypes", ScreenTypesEnum.ForgotPww)
    }
}
