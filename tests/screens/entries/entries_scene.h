#pragma once

namespace keyfold {

/// The list and the editor, wired as in the program.
inline constexpr const char* kEntriesScene = R"(import QtQuick
    import Keyfold.Screens
    Node {
        anchors.fill: parent
        EntryListScreenScene { id: list; editorScreen: editor; guardedPanel: guarded; unlockDialog: unlock }
        EntryEditorScreenScene { id: editor; listScreen: list; messageDialog: messages }
        Node { id: guarded; objectName: "guarded"; active: false }
        UnlockDialogScene { id: unlock; messageDialog: messages }
        MessageDialogScene { id: messages }
    })";

}  // namespace keyfold
