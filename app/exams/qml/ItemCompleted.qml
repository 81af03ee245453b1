import QtQuick
import Qor

// A completed or offline test, narrow.
ItemCompletedWEB {}
