import QtQml

// An entry of the options sheet. `tap` runs when the entry is chosen.
QtObject {
    property var tap
    property string iconData: "speed"
    property string title
    property var subtitle
}
