import QtQuick
import Qor

// An upcoming written test: shown only.
TestRowCard {
    id: card
    TestRowTop { card: card }
}
