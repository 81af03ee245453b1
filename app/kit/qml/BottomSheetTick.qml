import QtQuick
import Qor

// The grey handle at the top of a bottom sheet.
Rectangle {
    width: 45 * ScreenUtil.scale
    height: 5 * ScreenUtil.scale
    radius: 5
    color: AppTheme.sheetTick
}
