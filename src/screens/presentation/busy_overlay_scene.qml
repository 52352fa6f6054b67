import QtQuick
import Keyfold.Screens

BusyOverlay {
    id: root

    objectName: "busyOverlay"
    anchors.fill: parent
    modal: true
    transition: fade
    icons: [cover, cardSpinner, bareSpinner, syncSign, bootCaption, transferCaption]

    FadeTransition {
        id: fade

        progress: 0
        toggleActive: true
        toggleRaycasts: false
    }
    Box {
        id: cover

        objectName: "busyCard"
        anchors.fill: parent
        color: Colors.scrim

        InkCard {
            id: card

            anchors.centerIn: parent
            width: transferCaption.active ? 420 : 280
            height: transferCaption.active ? 280 : 240

            Icon {
                id: cardSpinner

                objectName: "busyCardSpinner"
                y: 48
                anchors.horizontalCenter: parent.horizontalCenter
                implicitWidth: 80
                name: "spinner"
                color: Colors.textOnInk
            }
            BodyLabel {
                y: 156
                anchors.horizontalCenter: parent.horizontalCenter
                text: Texts.busyWorking
                font: Fonts.strong
                color: Colors.textOnInk
            }
            CaptionLabel {
                id: transferCaption

                objectName: "busyTransferCaption"
                y: 204
                anchors.horizontalCenter: parent.horizontalCenter
                text: Texts.busySyncing
                color: Colors.textMutedOnInk
            }
        }
    }
    Icon {
        id: bareSpinner

        objectName: "busySpinner"
        y: root.height - 250
        anchors.horizontalCenter: parent.horizontalCenter
        implicitWidth: Spacing.huge
        name: "spinner"
    }
    CaptionLabel {
        id: bootCaption

        objectName: "busyBootCaption"
        anchors.top: bareSpinner.bottom
        anchors.topMargin: Spacing.small
        anchors.horizontalCenter: parent.horizontalCenter
        text: Texts.busyLoading
    }
    Icon {
        id: syncSign

        objectName: "busySyncSign"
        x: root.width - width - Spacing.tiny
        y: Spacing.tiny
        implicitWidth: 28
        name: "sync"
    }
}
