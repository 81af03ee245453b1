import QtQuick
import Qor

// The subject sheet, narrow.
AskDoubtBottomSheetSelectWEB {}
