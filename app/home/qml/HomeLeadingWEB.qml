import QtQuick
import Qor

// The left menu of the wide home: "Home" and "Doubts".
Column {
    objectName: "homeLeadingWEB"
    topPadding: 10
    HomeLeadingItemWEB {
        objectName: "homeEntry"
        width: parent.width
        label: "Home"
        icon: "qrc:/Qor/assets/images/home_outline.svg"
        selected: DashboarProvider.homeSelected
        onTapped: DashboarProvider.isHomeSelected(true)
    }
    HomeLeadingItemWEB {
        objectName: "doubtsEntry"
        width: parent.width
        label: "Doubts"
        icon: "qrc:/Qor/assets/images/doubt.svg"
        selected: !DashboarProvider.homeSelected
        onTapped: DashboarProvider.isHomeSelected(false)
    }
}
