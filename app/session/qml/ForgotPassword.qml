import QtQuick
import QtQuick.Layouts
import Qor

// First step of password recovery: the mobile number that receives the
// one-time password. On success `UserProvider` opens the code entry.
AuthPage {
    id: screen
    objectName: "ForgotPassword"
    logoGap: desktop ? 60 : 30 * unit
    appBar: AppBar { title: "Forgot Password"; page: screen }

    MobileField {
        id: mobile
        desktop: screen.desktop
        Layout.topMargin: 16 * screen.unit
    }
    ThemeButton {
        objectName: "sendOtpButton"
        label: "Send OTP"
        desktop: screen.desktop
        fullWidth: true
        Layout.topMargin: (screen.desktop ? 25 : 16 * screen.unit)
        action: function () { AuthForms.sendOtp(mobile.text) }
    }
}
