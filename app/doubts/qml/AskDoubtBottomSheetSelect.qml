import QtQuick
import Qor

// The subject sheet, narrow: the same sheet.
AskDoubtBottomSheetSelectWEB {}
