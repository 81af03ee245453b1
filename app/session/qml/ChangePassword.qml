import QtQuick
import QtQuick.Layouts
import Qor

// Last step of password recovery, one screen for every window: the new
// password twice. On success `UserProvider` returns to the login screen. Scaled
// sizes would fill a wide window with the logo alone, so a wide window gets the
// fixed sizes of the other wide recovery screens.
AuthPage {
    id: screen
    objectName: "ChangePassword"
    required property string mobile
    required property int userId
    desktop: ScreenUtil.wide
    appBar: AppBar { title: "Change Password"; page: screen }

    PasswordField {
        id: newPassword
        objectName: "newPasswordField"
        hint: "Enter new password"
        desktop: screen.desktop
    }
    PasswordField {
        id: confirmation
        objectName: "confirmPasswordField"
        hint: "Confirm new password"
        desktop: screen.desktop
        Layout.topMargin: 16 * screen.unit
    }
    ThemeButton {
        objectName: "changePasswordButton"
        label: "Change Password"
        desktop: screen.desktop
        fullWidth: true
        Layout.topMargin: 25 * screen.unit
        action: function () { AuthForms.changePassword(screen.userId, newPassword.text, confirmation.text) }
    }
    Item { Layout.preferredHeight: 5 * screen.unit }
}
