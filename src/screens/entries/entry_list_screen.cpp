/*
 * Shows the store's entries that match the search and keeps selection, notices and keyboard focus
 * in step with them. Typing reaches ShowMatches through a delayed SearchRoutine, while the other
 * paths search at once. They all replace the list through ShowEntries, which also clears the
 * selection, so a caller that wants an entry selected must set it afterwards. The editor reports
 * its changes through AddAndSelect, RefreshEntry and RemoveEntry, and FocusInPlaceOfRemoved
 * finishes a removal.
 */
#include "screens/entries/entry_list_screen.h"

#include "scene/text_field.h"
#include "screens/lock/unlock/unlock_dialog.h"
#include "screens/presentation/characters/character_image.h"
#include "screens/presentation/toast.h"
#include "screens/presentation/widgets/canvas_group_toggle.h"
#include "screens/presentation/widgets/themed_button.h"
#include "uikit/list/navigable_list_view.h"
#include "uikit/ui_transition.h"
#include "vault/vault_services.h"

namespace keyfold {
namespace {

constexpr int kExtraCells = 10;
constexpr qreal kDecelerationRate = 0.5;

// Compares ids rather than pointers, so an entry is found even when a merge has put another object
// in its place.
EntryPtr FindById(const EntryList& entries, const Entry& entry) {
    const auto found = std::ranges::find(entries, entry.id, &Entry::id);
    return found != entries.end() ? *found : nullptr;
}

/// The one that moves up into the entry's place when it goes, or, at the end, the one above it.
EntryPtr NeighbourOf(const EntryList& entries, const EntryPtr& entry) {
    // With A, B and C in the list, B gives C and C gives B. A lone entry, or one that is not in
    // the list, gives null.
    const auto found = std::ranges::find(entries, entry);
    if (found == entries.end())
        return nullptr;
    if (std::next(found) != entries.end())
        return *std::next(found);
    return found != entries.begin() ? *std::prev(found) : nullptr;
}

}  // namespace

EntryListScreen::~EntryListScreen() {
    // Qt would cut the connection only in the QObject destructor, when the members that the lambda
    // reads are already gone.
    disconnect(list_enabled_);
}

void EntryListScreen::SetSelected(EntryPtr entry) {
    selected_entry_ = std::move(entry);
    if (!selected_entry_)
        list_view_->SetSelected(-1);
    action_bar_->SetEnabled(HasSelection());
    Q_EMIT selectionChanged();
}

void EntryListScreen::ClearSearch() {
    // A composition still open is committed first, so that it is cleared with the rest and cannot
    // land in the emptied input.
    search_input_->CommitComposition();
    search_input_->SetText({});
}

void EntryListScreen::TypeIntoSearch(const QString& text) {
    search_input_->Focus();
    search_input_->Append(text);
}

void EntryListScreen::ShowAllEntries() {
    ClearSearch();
    // Comes after ClearSearch, which may itself start the delayed search. Left running, that
    // search would rebuild the list a moment later and drop any selection made since.
    search_routine_.Stop();
    ShowEntries(Search({}));
}

void EntryListScreen::ClearList() {
    ShowEntries({});
}

void EntryListScreen::ScrollToTop() {
    SetSelected(nullptr);
    list_view_->ScrollTo(0, ScrollMode::Animated);
}

void EntryListScreen::OpenGuardedPanel() {
    if (IsVaultEmpty())
        guarded_panel_->SetActive(true);
    else
        unlock_dialog_->Open();
}

void EntryListScreen::AddAndSelect(const EntryPtr& entry) {
    EntryStore* store = state_->Entries();
    if (entry->title.empty() || store == nullptr)
        return;
    store->entries.push_back(entry);
    // The user's search stays if it finds the new entry; otherwise it is cleared so that the entry
    // can be shown.
    if (!FindById(Search(search_input_->Text()), *entry))
        ClearSearch();
    search_routine_.Stop();
    ShowEntries(Search(search_input_->Text()));
    list_view_->ScrollToItem(entry, ScrollMode::Jump);
    // Must be last, since ShowEntries clears the selection.
    SetSelected(entry);
}

void EntryListScreen::RefreshEntry(const EntryPtr& entry) {
    // If this changes the text, a delayed search starts and will show the whole list by itself.
    // The check below rebuilds the list only when no such search is running.
    ClearSearch();
    list_view_->RefreshItem(entry, /*include_inactive=*/true);
    // A merge or a load may have put other objects into the store.
    if (!search_routine_.IsRunning() && shown_entries_ != Search({})) {
        ShowAllEntries();
        list_view_->ScrollToItem(entry, ScrollMode::Jump);
    }
}

void EntryListScreen::RemoveEntry(const EntryPtr& entry) {
    // Taken before the erase, and from the list the user was looking at: if a search shows only A
    // and C of A, B and C, removing A gives C.
    in_place_of_removed_ = NeighbourOf(shown_entries_, entry);
    ClearSearch();
    std::erase(shown_entries_, entry);
    list_view_->BeginEdit();
    list_view_->RemovePending(entry);
    list_view_->CommitEdit();
    SetSelected(nullptr);
    RefreshNotices();
    if (!search_routine_.IsRunning() && shown_entries_ != Search({}))
        ShowAllEntries();
}

void EntryListScreen::FocusInPlaceOfRemoved() {
    // Good for one use. The neighbour may no longer be in the list, for instance after a merge
    // replaced its object, and then the search input gets the focus.
    const EntryPtr in_place = std::exchange(in_place_of_removed_, nullptr);
    const auto shown = std::ranges::find(shown_entries_, in_place);
    if (in_place == nullptr || shown == shown_entries_.end()) {
        search_input_->Focus();
        return;
    }
    BrowseTo(static_cast<int>(shown - shown_entries_.begin()));
    // The message that asked may still be fading out above the list.
    list_wants_focus_ = !list_view_->TakesInput();
    // Otherwise the enabledChanged handler from Awake gives the list the focus once it takes
    // input.
    if (!list_wants_focus_)
        list_view_->forceActiveFocus();
}

void EntryListScreen::CloseForLock() {
    // Keeps that handler from taking the focus if the list is enabled again later.
    list_wants_focus_ = false;
    SetActive(false);
    ClearSearch();
    ClearList();
}

void EntryListScreen::Awake() {
    list_view_->Init(kExtraCells);
    list_view_->SetDecelerationRate(kDecelerationRate);
    connect(list_view_, &NavigableListView::itemAction, this, &EntryListScreen::OnItemAction);
    connect(list_view_, &NavigableListView::selectionChanged, this, &EntryListScreen::OnSelectionMoved);
    connect(search_input_, &TextField::valueChanged, this, &EntryListScreen::OnSearchChanged);
    connect(search_input_, &TextField::submitted, this, &EntryListScreen::EnterList);
    list_enabled_ = connect(list_view_, &QQuickItem::enabledChanged, this, [this] {
        if (list_wants_focus_ && list_view_->TakesInput()) {
            list_wants_focus_ = false;
            list_view_->forceActiveFocus();
        }
    });
    clear_search_button_->SetOnClick([this] {
        search_input_->Focus();
        ClearSearch();
    });
    scroll_to_top_button_->SetOnClick([this] { ScrollToTop(); });
    add_button_->SetOnClick([this] { OnAddClicked(); });
    duplicate_button_->SetOnClick([this] { OnDuplicateClicked(); });
    guarded_panel_button_->SetOnClick([this] { OpenGuardedPanel(); });
    unlock_dialog_->SetOnResult(
        [this](UnlockResult result) { OnUnlockResult(result == UnlockResult::Unlocked); });
    // The callback may be called after this screen is destroyed; the QPointer is null by then.
    vault_->remote.OnCopyMerged([screen = QPointer(this)] {
        if (screen != nullptr)
            screen->ShowMergedEntries();
    });
}

void EntryListScreen::OnEnable() {
    blocker_->SetActive(true);
    character_image_->Show();
    toast_->SetActive(true);
    ShowAllEntries();
    transition_->ShowFromStart([this] {
        blocker_->SetActive(false);
        if (ready_object_ != nullptr)
            ready_object_->SetActive(true);
        search_input_->Focus();
    });
}

EntryList EntryListScreen::Search(const QString& query) const {
    const EntryStore* store = state_->Entries();
    return store != nullptr ? store->Search(query.toStdString()) : EntryList();
}

// A missing store counts as empty too, so the same notice shows in both cases.
bool EntryListScreen::IsVaultEmpty() const {
    const EntryStore* store = state_->Entries();
    return store == nullptr || store->entries.empty();
}

void EntryListScreen::ShowEntries(EntryList entries) {
    shown_entries_ = std::move(entries);
    list_view_->SetData(shown_entries_);
    SetSelected(nullptr);
    RefreshNotices();
}

void EntryListScreen::ShowMergedEntries() {
    const QString query = search_input_->Text();
    // An inactive screen is refreshed by OnEnable, and a pending search will read the merged store
    // anyway. An unchanged result is left alone, so the list is not reset for nothing.
    if (!IsActiveInHierarchy() || search_routine_.IsRunning() || shown_entries_ == Search(query))
        return;
    // The user's search and chosen row stay.
    const EntryPtr selected = selected_entry_;
    ShowEntries(Search(query));
    // The selection is found again by id, and becomes null if the merge removed the entry.
    if (selected != nullptr)
        SetSelected(FindById(shown_entries_, *selected));
}

void EntryListScreen::RefreshNotices() {
    empty_vault_notice_->SetActive(IsVaultEmpty());
    // Requires a vault with entries, so the two notices are never up together.
    no_match_notice_->SetActive(shown_entries_.empty() && !IsVaultEmpty());
}

void EntryListScreen::OnSearchChanged(const QString& text) {
    // Each change starts the wait afresh: with a delay of 100 ms, letters typed at 0 and 60 ms
    // lead to one search at about 160 ms.
    RestartRoutine(search_routine_, SearchRoutine(text));
}

// Takes the text by value, because a reference could dangle by the time the wait ends.
Routine EntryListScreen::SearchRoutine(QString text) {
    co_await Wait(kSearchDelay);
    ShowMatches(text);
}

void EntryListScreen::ShowMatches(const QString& query) {
    // Kept before ShowEntries clears it. The entry is only scrolled to if it still matches; unlike
    // after a merge, it is not selected again.
    const EntryPtr selected = selected_entry_;
    ShowEntries(Search(query));
    if (const EntryPtr found = selected ? FindById(shown_entries_, *selected) : nullptr)
        list_view_->ScrollToItem(found, ScrollMode::Jump);
}

void EntryListScreen::OnUnlockResult(bool unlocked) {
    // The answer can arrive after the screen has stopped running, and must not open the panel
    // then.
    if (unlocked && IsRunning())
        guarded_panel_->SetActive(true);
}

}  // namespace keyfold
