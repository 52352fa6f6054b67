#pragma once

#include "scene/component.h"
#include "screens/presentation/lockable.h"
#include "vault/entry.h"

Q_MOC_INCLUDE("scene/text_field.h")
Q_MOC_INCLUDE("screens/entries/entry_editor_screen.h")
Q_MOC_INCLUDE("screens/lock/unlock/unlock_dialog.h")
Q_MOC_INCLUDE("screens/presentation/characters/character_image.h")
Q_MOC_INCLUDE("screens/presentation/toast.h")
Q_MOC_INCLUDE("screens/presentation/widgets/canvas_group_toggle.h")
Q_MOC_INCLUDE("screens/presentation/widgets/themed_button.h")
Q_MOC_INCLUDE("uikit/list/navigable_list_view.h")
Q_MOC_INCLUDE("uikit/ui_transition.h")

namespace keyfold {

class AppState;
class CanvasGroupToggle;
class CharacterImage;
class Desktop;
class EntryEditorScreen;
class Localization;
class NavigableListView;
class TextField;
class ThemedButton;
class Toast;
class VaultServices;
class UiTransition;
class UnlockDialog;
struct ListItemEvent;

/// The main screen of the unlocked vault: all entries, and a search. It starts afresh when it is activated.
///
/// Down or Return leads from the search input into the list. There, up and down choose an entry, left and
/// right a part of its row, Return acts on that part, and Escape or typing leads back.
class EntryListScreen : public keyfold::View, public keyfold::Lockable {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::EntryEditorScreen* editorScreen MEMBER editor_screen_ REQUIRED)
    /// Is activated once the user has unlocked again.
    Q_PROPERTY(keyfold::Node* guardedPanel MEMBER guarded_panel_ REQUIRED)
    Q_PROPERTY(keyfold::UnlockDialog* unlockDialog MEMBER unlock_dialog_ REQUIRED)
    Q_PROPERTY(keyfold::UiTransition* transition MEMBER transition_ REQUIRED)
    Q_PROPERTY(keyfold::Node* blocker MEMBER blocker_ REQUIRED)
    Q_PROPERTY(keyfold::Toast* toast MEMBER toast_ REQUIRED)
    Q_PROPERTY(keyfold::CharacterImage* characterImage MEMBER character_image_ REQUIRED)
    Q_PROPERTY(keyfold::TextField* searchInput MEMBER search_input_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* clearSearchButton MEMBER clear_search_button_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* scrollToTopButton MEMBER scroll_to_top_button_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* addButton MEMBER add_button_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* duplicateButton MEMBER duplicate_button_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* guardedPanelButton MEMBER guarded_panel_button_ REQUIRED)
    Q_PROPERTY(keyfold::NavigableListView* listView MEMBER list_view_ REQUIRED)
    Q_PROPERTY(keyfold::CanvasGroupToggle* actionBar MEMBER action_bar_ REQUIRED)
    Q_PROPERTY(keyfold::Node* emptyVaultNotice MEMBER empty_vault_notice_ REQUIRED)
    Q_PROPERTY(keyfold::Node* noMatchNotice MEMBER no_match_notice_ REQUIRED)
    /// Is activated when the screen has appeared, if it is given.
    Q_PROPERTY(keyfold::Node* readyObject MEMBER ready_object_)
    Q_PROPERTY(bool hasSelection READ HasSelection NOTIFY selectionChanged)

public:
    ~EntryListScreen() override;

    static constexpr Duration kSearchDelay = 100ms;

    using View::View;

    [[nodiscard]] const EntryList& ShownEntries() const { return shown_entries_; }
    [[nodiscard]] const EntryPtr& SelectedEntry() const { return selected_entry_; }
    [[nodiscard]] bool HasSelection() const { return selected_entry_ != nullptr; }
    /// Null selects nothing. The action bar follows.
    void SetSelected(EntryPtr entry);

    void ClearSearch();
    void TypeIntoSearch(const QString& text);
    /// For whoever has changed the store behind the list's back.
    void ShowAllEntries();
    void ClearList();
    void ScrollToTop();
    /// Asks the user to unlock first, unless the vault is empty.
    void OpenGuardedPanel();

    /// Appends an entry to the store and shows it, unless it has no title.
    void AddAndSelect(const EntryPtr& entry);
    /// These two follow a change that the store already holds, and drop the search.
    void RefreshEntry(const EntryPtr& entry);
    void RemoveEntry(const EntryPtr& entry);
    /// Gives the keyboard to the entry that has taken the removed one's place, or to the search when no
    /// entry is left to show. For whoever removed it, once the list takes input again.
    void FocusInPlaceOfRemoved();

    void CloseForLock() override;

Q_SIGNALS:
    void selectionChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Awake() override;
    void OnEnable() override;

    [[nodiscard]] EntryList Search(const QString& query) const;
    [[nodiscard]] bool IsVaultEmpty() const;
    void ShowEntries(EntryList entries);
    void RefreshNotices();
    /// After a merge in the background.
    void ShowMergedEntries();
    void OnSearchChanged(const QString& text);
    Routine SearchRoutine(QString text);
    void ShowMatches(const QString& query);

    void OnSelectionMoved(const ListItemEvent& event);
    void OnItemAction(const ListItemEvent& event);
    void Act(const EntryPtr& entry, int part);
    /// Lets the list view highlight the selected entry's row, or none.
    void HighlightSelection();
    void OpenUrl(const Entry& entry);
    void CopyField(const Entry& entry, std::size_t field);
    void OpenEditor(EntryPtr entry);
    /// Says so when the vault cannot take one more entry.
    bool IsFull();
    void OnAddClicked();
    void OnDuplicateClicked();
    void OnUnlockResult(bool unlocked);

    /// These return whether the key meant something.
    bool OnSearchKey(const QKeyEvent& event);
    bool OnListKey(QKeyEvent& event);
    void EnterList();
    void Browse(int step);
    void BrowseTo(int index);

    Service<AppState> state_{this};
    Service<VaultServices> vault_{this};
    Service<Desktop> desktop_{this};
    Service<Localization> localization_{this};

    EntryEditorScreen* editor_screen_ = nullptr;
    Node* guarded_panel_ = nullptr;
    UnlockDialog* unlock_dialog_ = nullptr;
    UiTransition* transition_ = nullptr;
    Node* blocker_ = nullptr;
    Toast* toast_ = nullptr;
    CharacterImage* character_image_ = nullptr;
    TextField* search_input_ = nullptr;
    ThemedButton* clear_search_button_ = nullptr;
    ThemedButton* scroll_to_top_button_ = nullptr;
    ThemedButton* add_button_ = nullptr;
    ThemedButton* duplicate_button_ = nullptr;
    ThemedButton* guarded_panel_button_ = nullptr;
    NavigableListView* list_view_ = nullptr;
    CanvasGroupToggle* action_bar_ = nullptr;
    Node* empty_vault_notice_ = nullptr;
    Node* no_match_notice_ = nullptr;
    Node* ready_object_ = nullptr;

    EntryList shown_entries_;
    EntryPtr selected_entry_;
    /// The neighbour of the entry that was removed last.
    EntryPtr in_place_of_removed_;
    /// Once the list takes input again.
    bool list_wants_focus_ = false;
    /// Cut when this screen goes: the list outlives it, and tells of its end.
    QMetaObject::Connection list_enabled_;
    RoutineHandle search_routine_;
};

}  // namespace keyfold
