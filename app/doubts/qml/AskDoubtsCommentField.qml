import QtQuick
import Qor

// The comment field, narrow.
AskDoubtsCommentFieldWEB { unit: ScreenUtil.scale }
