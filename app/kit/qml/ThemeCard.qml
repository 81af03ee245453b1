import QtQuick
import Qor

// A card with a light shadow that runs its action when tapped. Unless plain, the
// content sits on white over a 5-pixel grey bottom edge.
Item {
    id: card
    default property alias content: body.data
    property real elevation: 2
    property real cornerRadius: 6
    property real padding: 0
    property color colour: AppTheme.white
    // What a tap does: a function, or null for a card that takes no taps (a
    // var: Qt 6.4 has no function-typed properties, and a signal could not say
    // whether anything listens).
    property var tapAction: null
    property bool plain: false
    // The card's main text, which a screen reader reads for it.
    property string mainText

    // A card that takes taps is a button for the keyboard and assistive
    // technology too: reached by Tab, run by Enter or Space.
    readonly property bool tappable: !!tapAction && enabled
    activeFocusOnTab: tappable
    Accessible.role: tappable ? Accessible.Button : mainText.length > 0 ? Accessible.StaticText : Accessible.Pane
    Accessible.name: mainText
    Accessible.focusable: tappable
    Accessible.onPressAction: if (card.tappable) card.tapAction()
    Keys.onReturnPressed: (event) => card.press(event)
    Keys.onEnterPressed: (event) => card.press(event)
    Keys.onSpacePressed: (event) => card.press(event)
    function press(event) {
        event.accepted = card.tappable
        if (card.tappable)
            card.tapAction()
    }

    implicitWidth: body.childrenRect.width + 2 * padding
    implicitHeight: body.childrenRect.height + 2 * padding + (plain ? 0 : 5)

    Rectangle {
        // The shadow.
        anchors.fill: parent
        anchors.topMargin: card.elevation
        anchors.leftMargin: -card.elevation / 2
        anchors.rightMargin: -card.elevation / 2
        anchors.bottomMargin: -card.elevation
        radius: card.cornerRadius + 1
        color: "#1A000000"
    }
    Rectangle {
        // The grey edge, seen below the body and around its lower corners; the
        // body covers the rest, so only that band is drawn.
        visible: !card.plain
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Math.min(parent.height, 5 + 2 * card.cornerRadius)
        radius: card.cornerRadius
        color: AppTheme.cardEdge
    }
    Rectangle {
        anchors.fill: parent
        anchors.bottomMargin: card.plain ? 0 : 5
        radius: card.cornerRadius
        color: card.colour
    }
    // Below the content, so controls inside the card take their own clicks.
    MouseArea {
        anchors.fill: parent
        enabled: !!card.tapAction
        onClicked: card.tapAction()
    }
    FocusRing {
        shown: card.activeFocus
        cornerRadius: card.cornerRadius
    }
    Item {
        id: body
        anchors.fill: parent
        anchors.margins: card.padding
        anchors.bottomMargin: card.padding + (card.plain ? 0 : 5)
    }
}
