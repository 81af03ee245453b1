import QtQuick
import Qor

// Why a live test cannot be taken again, in bold red.
Text {
    required property TestRowCard card
    objectName: "submittedMessage"
    width: card.width - 20
    visible: card.submitted
    text: card.submittedMessage
    wrapMode: Text.Wrap
    color: AppTheme.errorRed
    font.bold: true
    font.pixelSize: Math.floor(14 * card.textScale)
}
