import QtQuick
import QtQuick.Layouts
import Qor

// "Previous", "Clear", "Next"; under them the review button and "Finish".
Rectangle {
    id: footer
    property real unit: 1
    property bool first: true
    property bool last: true
    property bool marked: false
    signal previous()
    signal clear()
    signal next()
    signal review()
    signal finish()

    readonly property color grey: "#97999E"
    color: AppTheme.white
    implicitHeight: buttons.implicitHeight + 24 * unit

    ColumnLayout {
        id: buttons
        anchors.fill: parent
        anchors.margins: 12 * footer.unit
        spacing: 10 * footer.unit
        RowLayout {
            spacing: 16
            ThemeButtonSmall {
                objectName: "previousButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "Previous"
                colour: footer.first ? footer.grey : AppTheme.brandGreen
                onClicked: footer.previous()
            }
            ThemeButtonSmall {
                objectName: "clearButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "Clear"
                colour: AppTheme.errorRed
                onClicked: footer.clear()
            }
            ThemeButtonSmall {
                objectName: "nextButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "Next"
                colour: footer.last ? footer.grey : AppTheme.brandGreen
                onClicked: footer.next()
            }
        }
        RowLayout {
            spacing: 16
            ThemeButtonSmall {
                objectName: "reviewButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: footer.marked ? "Unmark For Review" : "Mark For Review"
                colour: AppTheme.brandGreen
                onClicked: footer.review()
            }
            ThemeButtonSmall {
                objectName: "finishButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "Finish"
                colour: AppTheme.errorRed
                onClicked: footer.finish()
            }
        }
    }
}
