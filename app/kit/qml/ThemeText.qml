import QtQuick
import Qor

// Text with its first letter in capitals and the rest small. `style` is
// "regular" (default), "medium" or "bold".
Text {
    property string value
    property string style: "regular"

    text: Utils.capitalize(value)
    font.pixelSize: style === "bold" ? AppTheme.boldSize : style === "medium" ? AppTheme.mediumSize
                                                                             : AppTheme.regularSize
    font.bold: style === "bold"
    font.weight: style === "medium" ? Font.Medium : style === "bold" ? Font.Bold : Font.Normal
    color: AppTheme.black
    wrapMode: Text.Wrap
}
