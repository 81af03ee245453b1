import QtQuick
import QtQuick.Layouts
import Qor

// A password field: hidden behind "•" with the eye button, letters, digits,
// full stop and space only, fifty characters at most.
ThemeInputField {
    hint: "Enter password"
    Accessible.name: "Password"
    prefixIcon: "qrc:/Qor/assets/images/lock.svg"
    password: true
    filter: "dotSpecialSymbolsallow"
    longest: 50
    Layout.fillWidth: true
}
