import QtQuick
import Qor

// Entering the one-time password. The code typed so far belongs to the chooser,
// so it survives a swap of the layouts. The resend countdown starts once the
// chooser is on screen.
LayoutChooser {
    id: chooser
    objectName: "ScreenTypeVerifyOTP"
    required property string mobile
    property string code

    narrow: "VerifyOTP"
    wide: "VerifyOTPWEB"
    screenProperties: ({ mobile: mobile, chooser: chooser })
    onFirstFrame: UserProvider.timerStart()
}
