import QtQuick
import Keyfold.App

Node {
    id: root

    required property string advice
    required property string detail

    anchors.fill: parent

    Surface {
        anchors.fill: parent
        color: Colors.page
    }
    FormCard {
        anchors.centerIn: parent

        FormHeading {
            icon: "warning"
            title: Texts.cannotStartTitle
        }
        PlainLabel {
            objectName: "failureAdvice"
            width: parent.width
            text: root.advice
            wrapMode: Text.Wrap
        }
        Divider {}
        PlainLabel {
            objectName: "failureDetail"
            width: parent.width
            text: root.detail
            wrapMode: Text.Wrap
            font: Fonts.caption
            color: Colors.textMuted
        }
        PrimaryButton {
            objectName: "failureClose"
            width: parent.width
            text: Texts.close
        }
    }
}
