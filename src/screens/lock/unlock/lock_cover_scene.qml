import QtQuick
import Keyfold.Screens

// Never fades: nothing of the vault may show through it.
SimplePanel {
    objectName: "lockCover"
    anchors.fill: parent
    modal: true
    transition: cut

    UiTransition {
        id: cut

        duration: 0
        progress: 0
        toggleActive: true
        toggleRaycasts: false
    }
    Surface {
        anchors.fill: parent
        color: Colors.page
    }
    Icon {
        anchors.centerIn: parent
        implicitWidth: 160
        name: "lock"
        color: Colors.outline
    }
}
