import QtQuick
import Keyfold.Screens

// Outside the first run, its page leaves room for the back button of the screen that opens it.
SecurityModePanel {
    id: root

    required property MessageDialog messageDialog

    objectName: "securityPanel"
    anchors.fill: parent
    modal: true
    transition: slide
    emailOption: email
    passwordOption: password
    externalOption: external
    emailToggle: email.toggle
    passwordToggle: password.toggle
    externalToggle: external.toggle
    warning: weak
    confirmButton: confirm
    externalWait: wait

    SlideTransition {
        id: slide

        progress: 0
        toggleActive: true
    }
    AlternativeLayouts {
        compact: shortHeading
        regular: heading
    }
    ExternalStatusWait {
        id: wait

        messageDialog: root.messageDialog
    }
    Page {
        title: Texts.lockModeTitle
        backRoom: !confirm.active

        Column {
            width: parent.width
            topPadding: Spacing.large
            spacing: Spacing.large

            SectionLabel {
                id: shortHeading

                text: Texts.lockModeQuestion
            }
            FormHeading {
                id: heading

                icon: "shield"
                badgeColor: Colors.divider
                title: Texts.lockModeQuestion
                detail: Texts.lockModeDetail
                // The settings are where it is opened from otherwise.
                detailShown: confirm.active
            }
            CardColumn {
                ChoiceRow {
                    id: email

                    objectName: "securityEmailOption"
                    icon: "mail"
                    title: Texts.lockEmailCode
                    detail: Texts.lockEmailCodeDetail
                }
                Divider {}
                ChoiceRow {
                    id: password

                    objectName: "securityPasswordOption"
                    icon: "key"
                    title: Texts.lockAppPassword
                    detail: Texts.lockAppPasswordDetail
                }
                ChoiceRow {
                    id: external

                    objectName: "securityExternalOption"
                    icon: "shield"
                    title: Texts.lockExternal
                }
            }
            Surface {
                id: weak

                objectName: "securityWarning"
                width: parent.width
                height: advice.height + 2 * Spacing.medium
                radius: Spacing.controlRadius
                color: Colors.dangerSoft

                Surface {
                    anchors.fill: parent
                    radius: weak.radius
                    outline: Spacing.hairline
                    color: Colors.danger
                    opacity: 0.3
                }
                Icon {
                    x: Spacing.large
                    anchors.verticalCenter: parent.verticalCenter
                    name: "warning"
                    color: Colors.danger
                }
                CaptionLabel {
                    id: advice

                    x: 92
                    y: Spacing.medium
                    width: weak.width - x - Spacing.medium
                    text: Texts.lockWeakWarning
                    color: Colors.text
                }
            }
        }
        PrimaryButton {
            id: confirm

            objectName: "securityConfirm"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Spacing.large
            width: parent.width
            active: false
            text: Texts.next
        }
    }
}
