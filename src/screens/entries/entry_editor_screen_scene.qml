import QtQuick
import Keyfold.Screens

// A later sibling of the list. It needs `listScreen` and `messageDialog`.
EntryEditorScreen {
    id: root

    objectName: "entryEditor"
    anchors.fill: parent
    active: false
    modal: true
    transition: slide
    swipe: gesture
    blocker: shield
    backButton: back
    deleteButton: trash
    heading: page.titleLabel
    outlook: outlookLabel
    titleWarning: warning
    scrollView: scroll
    titleInput: titleBox.field
    userNameInput: userNameBox.field
    urlInput: urlBox.field
    extraTextInput: extraTextBox.field
    memoInput: memoBox.field
    fieldRows: rows

    Node {
        anchors.fill: parent

        SlideTransition {
            id: slide

            progress: 0
        }
        SwipeBackGesture {
            id: gesture
        }
        InputTabNavigator {}
        Page {
            id: page

            titleLabel.y: -Spacing.small
            actions: IconButton {
                id: trash

                objectName: "deleteButton"
                icon: "delete"
                iconColor: Colors.danger
                text: Texts.deleteEntry
            }

            CaptionLabel {
                id: outlookLabel

                objectName: "editorOutlook"
                x: Spacing.control
                y: -Spacing.huge + 2
                active: !warning.active
                wrapMode: Text.NoWrap
            }
            PlainLabel {
                x: outlookLabel.x
                y: outlookLabel.y
                active: warning.active
                text: outlookLabel.text
                font: Fonts.captionStrong
                color: Colors.danger
            }
            ScrollView {
                id: scroll

                objectName: "editorScroll"
                anchors.fill: parent
                anchors.leftMargin: -Spacing.large
                anchors.rightMargin: -Spacing.large
                // Scrolled to its end, the memo stands above the sync chip; the line being typed always does.
                contentLength: form.height + Spacing.chipClearance
                coveredEnd: Spacing.caretClearance

                Column {
                    id: form

                    x: Spacing.large
                    spacing: Spacing.small

                    TextBox {
                        id: titleBox

                        fieldName: "titleInput"
                        label: Texts.entryTitle
                        placeholder: Texts.entryTitleHint
                        font: Fonts.strong

                        SectionLabel {
                            objectName: "titleRequired"
                            anchors.right: parent.right
                            anchors.rightMargin: Spacing.tiny
                            height: 30
                            active: warning.active
                            verticalAlignment: Text.AlignVCenter
                            text: Texts.titleRequired
                            color: Colors.danger
                        }
                        Surface {
                            id: warning

                            objectName: "titleWarning"
                            anchors.fill: titleBox.frame
                            active: false
                            radius: Spacing.controlRadius
                            outline: 4
                            color: Colors.danger
                        }
                    }
                    TextBox {
                        id: userNameBox

                        fieldName: "userNameInput"
                        label: Texts.entryUserName
                        placeholder: Texts.entryUserNameHint
                    }
                    TextBox {
                        id: urlBox

                        fieldName: "urlInput"
                        label: Texts.entryUrl
                        placeholder: Texts.entryUrlHint
                    }
                    TextBox {
                        id: extraTextBox

                        fieldName: "extraTextInput"
                        label: Texts.entryExtraText
                        placeholder: Texts.entryExtraTextHint
                    }
                    FieldRowsScene {
                        id: rows
                    }
                    // Its text reaches to 64 units above the window's edge, and is at least 100 high.
                    MemoBox {
                        id: memoBox

                        fieldName: "memoInput"
                        label: Texts.entryMemo
                        placeholder: Texts.entryMemoHint
                        room: scroll.height - y - frame.y - 40
                    }
                }
            }
        }
        BackButton {
            id: back

            objectName: "editorBackButton"
        }
    }
    InputBlocker {
        id: shield
    }
}
