import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material
import Qor

// Second step of password recovery: the code sent to `mobile`. The code lives
// in the chooser; the sixth character sends the check at once. The resend line
// follows `UserProvider`'s countdown.
AuthPage {
    id: screen
    objectName: "VerifyOTP"
    required property string mobile
    required property ScreenTypeVerifyOTP chooser
    logoGap: desktop ? 45 : 30 * unit
    appBar: AppBar { title: "Verify OTP"; page: screen }

    function verify() { AuthForms.verifyOtp(screen.mobile, screen.chooser.code) }

    OtpBoxes {
        boxSize: screen.desktop ? 56 : Math.min(44 * screen.unit, (screen.formWidth - 60) / 6)
        Layout.fillWidth: true
        code: screen.chooser.code
        onCodeChanged: screen.chooser.code = code
        onCompleted: screen.verify()
    }
    ThemeButton {
        objectName: "verifyOtpButton"
        label: "Verify OTP"
        desktop: screen.desktop
        fullWidth: true
        Layout.topMargin: (screen.desktop ? 30 : 16 * screen.unit)
        action: function () { screen.verify() }
    }
    Item { Layout.preferredHeight: (screen.desktop ? 20 : 10 * screen.unit) }
    Text {
        objectName: "resendCountdown"
        visible: !UserProvider.canResend
        Layout.alignment: Qt.AlignHCenter
        text: AuthForms.resendCountdownText(UserProvider.resendSecondsLeft)
        color: "#97999E"
        font.bold: true
        font.pixelSize: 14 * (screen.desktop ? 1 : screen.unit)
    }
    Button {
        objectName: "resendButton"
        visible: UserProvider.canResend
        Layout.alignment: Qt.AlignHCenter
        flat: true
        font.capitalization: Font.MixedCase
        text: "Resend"
        Material.foreground: AppTheme.brandGreen
        font.bold: true
        onClicked: AuthForms.resendOtp(screen.mobile)
    }
}
