import QtQuick
import Keyfold.Screens

UnlockDialog {
    id: root

    objectName: "unlockDialog"
    anchors.fill: parent
    modal: true
    transition: fade
    cancelButton: cancel
    panel: proof

    FadeTransition {
        id: fade

        progress: 0
        toggleActive: true
    }
    AlternativeLayouts {
        compact: shortHeading
        regular: heading
    }
    FormDialog {
        TitleLabel {
            id: shortHeading

            text: Texts.unlockTitle
        }
        FormHeading {
            id: heading

            icon: "lock"
            title: Texts.unlockTitle
            detail: Texts.unlockDetail
        }
        UnlockPanelScene {
            id: proof

            width: parent.width
            messageDialog: root.messageDialog
        }
        SecondaryButton {
            id: cancel

            objectName: "unlockCancel"
            width: parent.width
            text: Texts.cancel
        }
    }
}
