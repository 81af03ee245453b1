import QtQuick
import Qor

// The comment field, narrow: scaled to the screen.
AskDoubtsCommentFieldWEB {
    unit: ScreenUtil.scale
}
