#pragma once

#include "platform/task.h"
#include "scene/component.h"
#include "screens/entries/editor/entry_edit.h"
#include "screens/presentation/lockable.h"
#include "vault/vault_status.h"

Q_MOC_INCLUDE("scene/scroll_view.h")
Q_MOC_INCLUDE("scene/text_field.h")
Q_MOC_INCLUDE("screens/entries/editor/field_rows.h")
Q_MOC_INCLUDE("screens/entries/entry_list_screen.h")
Q_MOC_INCLUDE("screens/presentation/message_dialog.h")
Q_MOC_INCLUDE("screens/presentation/widgets/themed_button.h")
Q_MOC_INCLUDE("uikit/input/swipe_back_gesture.h")
Q_MOC_INCLUDE("uikit/ui_transition.h")

namespace keyfold {

class AppState;
class EntryListScreen;
class FieldRows;
class LocalVault;
class Localization;
class MessageDialog;
class ScrollView;
class SwipeBackGesture;
class TextField;
class TextGraphic;
class VaultServices;
class ThemedButton;
class UiTransition;
enum class MessageChoice;

/// Edits one entry. It slides in over the list when it is activated, and saves what has changed on leaving.
///
/// Tab moves among the inputs, the up and down arrows among inputs and buttons alike, and Escape leaves.
class EntryEditorScreen : public keyfold::View, public keyfold::Lockable {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::EntryListScreen* listScreen MEMBER list_screen_ REQUIRED)
    Q_PROPERTY(keyfold::MessageDialog* messageDialog MEMBER dialog_ REQUIRED)
    Q_PROPERTY(keyfold::UiTransition* transition MEMBER transition_ REQUIRED)
    Q_PROPERTY(keyfold::SwipeBackGesture* swipe MEMBER swipe_ REQUIRED)
    Q_PROPERTY(keyfold::Node* blocker MEMBER blocker_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* backButton MEMBER back_button_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* deleteButton MEMBER delete_button_ REQUIRED)
    Q_PROPERTY(keyfold::TextGraphic* heading MEMBER heading_ REQUIRED)
    /// Says what leaving will do.
    Q_PROPERTY(keyfold::TextGraphic* outlook MEMBER outlook_ REQUIRED)
    /// Is active while the lack of a title would cost the user something.
    Q_PROPERTY(keyfold::Node* titleWarning MEMBER title_warning_ REQUIRED)
    Q_PROPERTY(keyfold::ScrollView* scrollView MEMBER scroll_view_ REQUIRED)
    Q_PROPERTY(keyfold::TextField* titleInput MEMBER title_input_ REQUIRED)
    Q_PROPERTY(keyfold::TextField* userNameInput MEMBER user_name_input_ REQUIRED)
    Q_PROPERTY(keyfold::TextField* urlInput MEMBER url_input_ REQUIRED)
    Q_PROPERTY(keyfold::TextField* extraTextInput MEMBER extra_text_input_ REQUIRED)
    Q_PROPERTY(keyfold::TextField* memoInput MEMBER memo_input_ REQUIRED)
    Q_PROPERTY(keyfold::FieldRows* fieldRows MEMBER rows_ REQUIRED)

public:
    using View::View;

    /// Opens the active editor on an entry. One that is not in the store is added when it is saved.
    void RefreshRows(EntryPtr entry);
    [[nodiscard]] bool IsModified() const;

    /// The changes reach the store at once, and a save of the file begins. A new entry that was changed but
    /// lacks a title is kept as untitled.
    void Close();
    void ConfirmDelete();

    /// A new entry that still lacks a title is given one, as on leaving. The editor stays open.
    bool CommitPendingInput() override;
    void CloseForLock() override { SetActive(false); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void RefreshRow(const Entry& entry);
    void RefreshOutlook();
    [[nodiscard]] Entry ReadInputs() const;
    void CommitCompositions();
    void SupplyMissingTitle();
    /// Gives the entry as the store now holds it, or null when nothing was written.
    EntryPtr Save();
    void OnDeleteConfirmed(MessageChoice choice);
    void SetSliding(bool sliding);
    void BlockInput();
    void TypeAhead(const QKeyEvent& event);
    Routine SaveRoutine();

    Service<AppState> state_{this};
    Service<LocalVault> vault_{this};
    Service<NetworkTime> time_{this};
    Service<Localization> localization_{this};
    Service<VaultServices> services_{this};

    EntryListScreen* list_screen_ = nullptr;
    MessageDialog* dialog_ = nullptr;
    UiTransition* transition_ = nullptr;
    SwipeBackGesture* swipe_ = nullptr;
    Node* blocker_ = nullptr;
    ThemedButton* back_button_ = nullptr;
    ThemedButton* delete_button_ = nullptr;
    TextGraphic* heading_ = nullptr;
    TextGraphic* outlook_ = nullptr;
    Node* title_warning_ = nullptr;
    ScrollView* scroll_view_ = nullptr;
    TextField* title_input_ = nullptr;
    TextField* user_name_input_ = nullptr;
    TextField* url_input_ = nullptr;
    TextField* extra_text_input_ = nullptr;
    TextField* memo_input_ = nullptr;
    FieldRows* rows_ = nullptr;

    /// Ends when the user leaves or deletes the entry.
    std::optional<EntryEdit> edit_;
    /// The store holds a change for which nobody has begun a save.
    bool modified_ = false;
    bool closing_ = false;
    bool deleted_ = false;
    /// Begun on leaving; its failure is told once the editor has slid out.
    std::optional<Task<VaultStatus>> saving_;
    /// What was typed during a slide, for the input that takes the keyboard after it.
    QString typed_ahead_;
};

}  // namespace keyfold
