import QtQuick
import Keyfold.Screens

// Sits at the bottom of its parent; `anchors.bottomMargin` lifts it clear of what is there.
Toast {
    id: root

    objectName: "toast"
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.bottomMargin: Spacing.huge
    width: Math.min(notice.x + notice.implicitWidth + Spacing.large, Spacing.column)
    height: Math.max(Spacing.control, notice.implicitHeight + 2 * Spacing.small)
    transition: pop
    closeButton: button
    label: notice

    PopTransition {
        id: pop

        progress: 0
        toggleActive: true
    }
    BaseButton {
        id: button

        anchors.fill: parent
        activeFocusOnTab: false
        accessibleName: notice.text

        InkCard {
            anchors.fill: parent
            radius: Spacing.cardRadius
        }
    }
    Icon {
        id: mark

        x: Spacing.medium
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: 32
        name: root.icon
        color: Colors.textOnInk
    }
    Label {
        id: notice

        objectName: "toastText"
        x: mark.x + mark.width + Spacing.small
        width: Spacing.column - x - Spacing.large
        anchors.verticalCenter: parent.verticalCenter
        font: Fonts.body
        color: Colors.textOnInk
        wrapMode: Text.Wrap
    }
}
