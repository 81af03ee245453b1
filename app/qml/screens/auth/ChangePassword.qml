import QtQuick
import QtQuick.Layouts
import Qor

// Last step of password recovery, one layout for every window: the new
// password twice. On success `UserProvider` returns to the login screen.
AuthPage {
    id: screen
    objectName: "ChangePassword"
    required property string mobile
    required property int userId
    appBar: AppBar { title: "Change Password"; page: screen }

    PasswordField {
        id: newPassword
        objectName: "newPasswordField"
        hint: "Enter new password"
    }
    PasswordField {
        id: confirmation
        objectName: "confirmPasswordField"
        hint: "Confirm new password"
        Layout.topMargin: 16 * screen.unit
    }
    ThemeButton {
        objectName: "changePasswordButton"
        label: "Change Password"
        fullWidth: true
        Layout.topMargin: 25 * screen.unit
        action: function () { AuthForms.changePassword(screen.userId, newPassword.text, confirmation.text) }
    }
    Item { Layout.preferredHeight: 5 * screen.unit }
}
