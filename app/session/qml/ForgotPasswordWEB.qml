import QtQuick
import Qor

// Password recovery's first step for wide windows: fixed sizes in a 600-pixel column.
ForgotPassword {
    objectName: "ForgotPasswordWEB"
    desktop: true
}
