pragma ComponentBehavior: Bound

import QtQuick
import Keyfold.Screens

// It needs `editorScreen`, `guardedPanel` and `unlockDialog`, and brings its own toast and character.
EntryListScreen {
    id: root

    readonly property alias ownToast: notice
    readonly property alias ownCharacter: character

    objectName: "entryList"
    anchors.fill: parent
    active: false
    transition: fade
    blocker: shield
    toast: notice
    characterImage: character
    searchInput: search.field
    clearSearchButton: clear
    scrollToTopButton: toTop
    addButton: add
    duplicateButton: duplicate
    guardedPanelButton: settings
    listView: list
    actionBar: actionToggle
    emptyVaultNotice: emptyVault
    noMatchNotice: noMatch

    Surface {
        anchors.fill: parent
        color: Colors.page
    }
    Node {
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Spacing.column

        FadeTransition {
            id: fade

            duration: 0.2
            progress: 0
        }
        TextBox {
            id: search

            y: Spacing.medium
            width: settings.x - Spacing.small
            fieldName: "searchInput"
            icon: "search"
            placeholder: Texts.searchEntries
            trailingRoom: clear.width + clear.anchors.rightMargin
        }
        IconButton {
            id: clear

            objectName: "clearSearchButton"
            anchors.right: search.right
            anchors.rightMargin: Spacing.tiny
            anchors.verticalCenter: search.verticalCenter
            width: 64
            active: !search.field.blank
            icon: "clear"
            iconColor: Colors.textMuted
            text: Texts.clearSearch
        }
        IconButton {
            id: settings

            objectName: "settingsButton"
            anchors.right: parent.right
            anchors.verticalCenter: search.verticalCenter
            icon: "settings"
            text: Texts.openSettings
        }
        NavigableListView {
            id: list

            objectName: "entryListView"
            anchors.fill: parent
            anchors.topMargin: search.y + search.height + Spacing.medium
            anchors.bottomMargin: bar.height
            anchors.leftMargin: -Spacing.large
            anchors.rightMargin: -Spacing.large
            paddingEnd: Spacing.chipRoom
            activeFocusOnTab: true
            Accessible.role: Accessible.List
            Accessible.name: listName.text
            cellPrefab: EntryListItemViewScene {
                hasKeyboard: list.activeFocus
                openName: openText.text
                editName: editText.text
            }
        }
        FocusRing {
            anchors.fill: list
            anchors.margins: -Spacing.tiny
            anchors.leftMargin: Spacing.medium
            anchors.rightMargin: Spacing.medium
            anchors.bottomMargin: 0
            active: list.activeFocus && !root.hasSelection
        }
        EmptyState {
            id: emptyVault

            objectName: "emptyVaultNotice"
            anchors.centerIn: list
            icon: "key"
            title: Texts.vaultEmpty
            hint: Texts.vaultEmptyHint
        }
        EmptyState {
            id: noMatch

            objectName: "noMatchNotice"
            anchors.centerIn: list
            icon: "search"
            title: Texts.nothingFound
            hint: Texts.nothingFoundHint
        }
        Item {
            id: bar

            anchors.bottom: parent.bottom
            width: parent.width
            height: Spacing.bottomBar

            Surface {
                anchors.horizontalCenter: parent.horizontalCenter
                width: root.width
                height: parent.height
            }
            Divider {
                x: (bar.width - width) / 2
                width: root.width
            }
            // It has a place of its own, so that it never covers an entry: in the bar, or beside a narrow column.
            CharacterImageScene {
                id: character

                readonly property bool beside: root.width > Spacing.column + 2 * (width + Spacing.large)

                x: beside ? -width - Spacing.large : -Spacing.tiny
                anchors.bottom: parent.bottom
                anchors.bottomMargin: Spacing.tiny
                transformOrigin: Item.BottomLeft
                scale: beside ? 1 : 0.5
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: Spacing.small

                IconButton {
                    id: toTop

                    objectName: "scrollToTopButton"
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "to-top"
                    text: Texts.scrollToTop
                }
                SecondaryButton {
                    id: duplicate

                    objectName: "duplicateButton"
                    padding: Spacing.medium
                    icon: "duplicate"
                    text: Texts.duplicateEntry

                    CanvasGroupToggle {
                        id: actionToggle
                    }
                }
                PrimaryButton {
                    id: add

                    objectName: "addButton"
                    icon: "add"
                    text: Texts.addEntry
                }
            }
        }
    }
    ToastScene {
        id: notice

        anchors.bottomMargin: bar.height + Spacing.medium
    }
    InputBlocker {
        id: shield
    }
    TranslatedText {
        id: listName

        text: Texts.entryList
    }
    TranslatedText {
        id: openText

        text: Texts.openEntryUrl
    }
    TranslatedText {
        id: editText

        text: Texts.editEntry
    }
}
