import QtQuick
import Qor

// The recording dialog, narrow: the same states and texts.
RecordAudioDialogWEB {}
