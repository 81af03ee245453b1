import QtQml

// An entry of the options sheet; `tapped` when it is chosen.
QtObject {
    signal tapped()
    property string iconData: "speed"
    property string title
    property var subtitle
}
