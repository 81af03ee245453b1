import QtQuick
import QtQuick.Layouts
import Qor

// The mobile number field of the sign-in and recovery screens: digits only, ten
// at most.
ThemeInputField {
    objectName: "mobileField"
    hint: "Enter mobile number"
    Accessible.name: "Mobile number"
    prefixIcon: "qrc:/Qor/assets/images/phone.svg"
    inputMethodHints: Qt.ImhDialableCharactersOnly
    filter: "mobilrNumberAllow"
    longest: 10
    Layout.fillWidth: true
}
