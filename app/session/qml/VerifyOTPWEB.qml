import QtQuick
import Qor

// The code entry for wide windows: fixed sizes in a 600-pixel column.
VerifyOTP {
    objectName: "VerifyOTPWEB"
    desktop: true
}
