import QtQuick
import Keyfold.Screens

CodeCountdown {
    width: parent ? parent.width : 0
    height: Spacing.control
    countdownGroup: countdownFade
    resendGroup: resendFade
    fill: bar.fill
    label: timeLeft
    resendButton: resend

    Node {
        anchors.fill: parent
        anchors.leftMargin: Spacing.tiny
        anchors.rightMargin: Spacing.tiny

        FadeTransition {
            id: countdownFade

            duration: 0.15
            progress: 0
            toggleActive: true
        }
        ProgressBar {
            id: bar

            y: Spacing.small
            width: parent.width
            height: 6
        }
        PlainLabel {
            id: timeLeft

            objectName: "countdownLabel"
            y: 38
            width: parent.width
            font: Fonts.caption
            color: Colors.textMuted
            horizontalAlignment: Text.AlignHCenter
        }
    }
    PrimaryButton {
        id: resend

        objectName: "resendButton"
        anchors.fill: parent
        icon: "renew"
        text: Texts.codeResend

        FadeTransition {
            id: resendFade

            toggleActive: true
        }
    }
}
