import QtQuick
import Qor

// A topic of a subject, wide.
TopicsItem {
    pictureSize: 100
}
