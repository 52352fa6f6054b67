import QtQuick
import Keyfold.Screens

StatusWaitDialog {
    id: root

    required property MessageDialog messageDialog

    objectName: "statusWaitDialog"
    anchors.fill: parent
    modal: true
    transition: fade
    statusText: status
    checkButton: check
    cancelButton: cancel
    externalWait: wait

    FadeTransition {
        id: fade

        progress: 0
        toggleActive: true
    }
    ExternalStatusWait {
        id: wait

        messageDialog: root.messageDialog
    }
    FormDialog {
        FormHeading {
            icon: "shield"
            title: Texts.lockExternal
        }
        PlainLabel {
            id: status

            objectName: "statusText"
            width: parent.width
            active: text !== ""
            color: Colors.textMuted
            wrapMode: Text.Wrap
            maximumLineCount: 8
            horizontalAlignment: Text.AlignHCenter
        }
        PrimaryButton {
            id: check

            objectName: "statusCheck"
            width: parent.width
            text: Texts.externalCheck
        }
        SecondaryButton {
            id: cancel

            objectName: "statusCancel"
            width: parent.width
            text: Texts.cancel
        }
    }
}
