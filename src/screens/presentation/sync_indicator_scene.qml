import QtQuick
import Keyfold.Screens

// The overlay for `BusyLayout::Indicator`: a chip above the bottom edge, clear of the toast, that blocks
// nothing around it. A pointer that rests on it is told `hint`.
BusyOverlay {
    id: root

    property string hint
    property string caption
    property bool held
    property bool done

    objectName: "syncIndicator"
    anchors.fill: parent
    modal: false
    transition: fade
    // Of the overlay's parts, only the sign has a place here.
    icons: [unused, unused, unused, sign, unused, unused]

    FadeTransition {
        id: fade

        progress: 0
        toggleActive: true
        toggleRaycasts: false
    }
    Node {
        id: unused
    }
    InkCard {
        id: chip

        objectName: "syncIndicatorChip"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        // Clear of the entry list's bottom bar, and of a toast.
        anchors.bottomMargin: Spacing.bottomBar + Spacing.small
        width: caption.x + caption.implicitWidth + Spacing.medium
        height: Spacing.chip
        radius: height / 2

        Icon {
            id: sign

            objectName: "syncIndicatorSign"
            x: Spacing.small
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: 32
            name: root.held ? "warning" : root.done ? "check" : "sync"
            color: Colors.textOnInk
        }
        CaptionLabel {
            id: caption

            objectName: "syncIndicatorCaption"
            x: sign.x + sign.width + Spacing.tiny
            anchors.verticalCenter: parent.verticalCenter
            text: root.caption
            font: Fonts.captionStrong
            color: Colors.textOnInk
        }
        HoverHandler {
            id: pointer
        }
        // A click on the chip is meant for it, not for the field that it hides.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }
    }
    InkCard {
        objectName: "syncIndicatorHint"
        active: pointer.hovered && root.hint !== ""
        anchors.horizontalCenter: chip.horizontalCenter
        anchors.bottom: chip.top
        anchors.bottomMargin: Spacing.tiny
        width: Math.min(hintLines.implicitWidth, Spacing.column - 2 * Spacing.large) + 2 * Spacing.medium
        height: hintText.height + 2 * Spacing.small
        radius: Spacing.controlRadius

        // The width of the lines unwrapped: that of the wrapped text would depend on the card's own.
        CaptionLabel {
            id: hintLines

            opacity: 0
            text: root.hint
        }
        CaptionLabel {
            id: hintText

            objectName: "syncIndicatorHintText"
            x: Spacing.medium
            width: parent.width - 2 * x
            anchors.verticalCenter: parent.verticalCenter
            text: root.hint
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: Colors.textMutedOnInk
        }
    }
}
