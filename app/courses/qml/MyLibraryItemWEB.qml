import QtQuick
import Qor

// A course of the library, wide.
MyLibraryItem {
    pictureSize: 100
}
