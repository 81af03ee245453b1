import QtQuick
import Qor

// Sign-in for wide windows: fixed sizes in a 600-pixel column.
Login {
    objectName: "LoginWEB"
    desktop: true
}
