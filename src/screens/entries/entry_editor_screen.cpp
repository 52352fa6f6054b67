/*
 * Fills the inputs from one entry, tracks whether they differ from it, and writes the changes into
 * the store on leaving. RefreshRows starts edit_, which IsModified, RefreshOutlook and Save all
 * depend on. Close and CommitPendingInput share the same steps up to Save, which passes the result
 * to the list screen; Close then begins the file save and slides out, and SaveRoutine waits for
 * that save before deactivating the editor. While the blocker is active, keys are gathered in
 * typed_ahead_ instead of being acted on.
 */
#include "screens/entries/entry_editor_screen.h"

#include <QQuickWindow>

#include "scene/scroll_view.h"
#include "scene/text_field.h"
#include "screens/entries/editor/field_rows.h"
#include "screens/entries/entry_list_screen.h"
#include "screens/presentation/language/localization.h"
#include "screens/presentation/language/text_field_adapter.h"
#include "screens/presentation/message_dialog.h"
#include "screens/presentation/widgets/themed_button.h"
#include "screens/texts.h"
#include "uikit/input/swipe_back_gesture.h"
#include "uikit/ui_transition.h"
#include "vault/local/local_vault.h"
#include "vault/vault_services.h"

namespace keyfold {
namespace {

// Save assigns an id to an entry that lacks one, so an empty id marks an entry not yet saved; the
// title then tells a blank entry from a copy.
bool IsNew(const Entry& entry) {
    return entry.id.empty() && entry.title.empty();
}

bool IsCopy(const Entry& entry) {
    return entry.id.empty() && !entry.title.empty();
}

void ShowText(TextGraphic& label, const char* key) {
    label.Get<TextFieldAdapter>()->SetText(key);
}

}  // namespace

void EntryEditorScreen::RefreshRows(EntryPtr entry) {
    // Without edit_, RefreshOutlook returns early, so the valueChanged signals sent while the
    // inputs are being filled are not judged against the previous entry.
    edit_.reset();
    RefreshRow(*entry);
    memo_input_->SetCaretPosition(0);
    ShowText(*heading_, IsNew(*entry)    ? Texts::kNewEntry
                        : IsCopy(*entry) ? Texts::kEntryCopy
                                         : Texts::kEditEntry);
    // The inputs are read back after filling, so the edit starts from the texts as the fields hold
    // them, not from the entry's own strings.
    edit_.emplace(std::move(entry), ReadInputs(), rows_->RowViewCount());
    RefreshOutlook();
}

bool EntryEditorScreen::IsModified() const {
    return edit_ && edit_->IsModified(ReadInputs());
}

void EntryEditorScreen::Close() {
    // Only the first call while running gets through; closing_ stays set until OnEnable clears it,
    // so a repeated Escape or click cannot start a second slide.
    if (!IsRunning() || std::exchange(closing_, true))
        return;
    swipe_->Stop();
    list_screen_->SetActive(true);
    // The order matters: a composition must be in its input before the title is checked, and the
    // title must be there before Save, because AddAndSelect refuses an entry without one.
    CommitCompositions();
    SupplyMissingTitle();
    Save();
    edit_.reset();
    BlockInput();
    // The file is written during the slide, so that a crash soon after leaving loses nothing.
    if (std::exchange(modified_, false))
        saving_ = vault_->SaveAsync();
    transition_->Hide([this] { StartRoutine(SaveRoutine()); });
}

void EntryEditorScreen::ConfirmDelete() {
    swipe_->Stop();
    swipe_->ResetPosition();
    dialog_->SetOnChoice([this](MessageChoice choice) { OnDeleteConfirmed(choice); });
    dialog_->Show(MessageId::ConfirmDelete);
}

// After a save the edit starts again from the stored entry, so later calls see only newer changes.
// A true result hands the caller the duty to save the file, as modified_ is cleared here.
bool EntryEditorScreen::CommitPendingInput() {
    CommitCompositions();
    SupplyMissingTitle();
    if (EntryPtr saved = Save())
        RefreshRows(std::move(saved));
    return std::exchange(modified_, false);
}

void EntryEditorScreen::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (blocker_->IsActive())
        TypeAhead(*event);
    else if (key == Qt::Key_Escape && !event->isAutoRepeat())
        Close();
    else if ((key == Qt::Key_Up || key == Qt::Key_Down) && !event->modifiers().testFlag(Qt::ShiftModifier))
        window()->activeFocusItem()->nextItemInFocusChain(key == Qt::Key_Down)->forceActiveFocus();
    else
        event->ignore();
}

void EntryEditorScreen::Awake() {
    swipe_->on_accepted = [this] { blocker_->SetActive(true); };
    swipe_->on_finished = [this] {
        // A close that follows a swipe uses the default ease; OnEnable sets the other one for the
        // next opening.
        SetSliding(false);
        Close();
    };
    back_button_->SetOnClick([this] { Close(); });
    delete_button_->SetOnClick([this] { ConfirmDelete(); });
    for (TextField* input : GetAllInside<TextField>())
        connect(input, &TextField::valueChanged, this, &EntryEditorScreen::RefreshOutlook);
    connect(rows_, &FieldRows::rowCountChanged, this, &EntryEditorScreen::RefreshOutlook);
}

void EntryEditorScreen::OnEnable() {
    modified_ = false;
    closing_ = false;
    deleted_ = false;
    scroll_view_->SetOffset(0);
    BlockInput();
    swipe_->ResetPosition();
    SetSliding(true);
    transition_->ShowFromStart([this] {
        blocker_->SetActive(false);
        title_input_->Focus();
        // Adds what was typed during the slide to the end of the title and empties the buffer.
        title_input_->Append(std::exchange(typed_ahead_, {}));
        swipe_->Begin();
    });
}

void EntryEditorScreen::OnDisable() {
    typed_ahead_.clear();
    saving_.reset();
    // With the edit ended first, emptying the inputs below does not count as a change. Input not
    // saved by now is dropped, so CommitPendingInput has to come before CloseForLock if it is to
    // be kept.
    edit_.reset();
    CommitCompositions();
    RefreshRow({});
    for (TextField* input : GetAllInside<TextField>())
        input->EndEditing();
}

void EntryEditorScreen::RefreshRow(const Entry& entry) {
    title_input_->SetText(QString::fromStdString(entry.title));
    user_name_input_->SetText(QString::fromStdString(entry.user_name));
    url_input_->SetText(QString::fromStdString(entry.url));
    extra_text_input_->SetText(QString::fromStdString(entry.extra_text));
    memo_input_->SetText(QString::fromStdString(entry.memo));
    rows_->Show(entry);
}

void EntryEditorScreen::RefreshOutlook() {
    if (!edit_)
        return;
    // This is the entry as opened, not the inputs. Clearing the title of a stored entry or a copy
    // raises the warning, while a new entry without a title only gets the text that it needs one.
    const Entry& entry = *edit_->EditedEntry();
    const bool lacks_title = title_input_->Text().isEmpty();
    // A new entry without a title is kept as untitled, so only a stored one has a title to lose.
    title_warning_->SetActive(lacks_title && !IsNew(entry));
    if (lacks_title)
        ShowText(*outlook_, IsNew(entry) ? Texts::kOutlookNeedsTitle : Texts::kOutlookKeepsTitle);
    else
        ShowText(*outlook_, IsCopy(entry) && !IsModified() ? Texts::kOutlookCopy : Texts::kOutlookSaves);
}

// An untouched new entry gets no title, and Save then skips it as unmodified.
void EntryEditorScreen::SupplyMissingTitle() {
    // A generated password may already be in use on a site, so a new entry is never dropped for its title.
    if (edit_ && IsModified() && IsNew(*edit_->EditedEntry()) && title_input_->Text().isEmpty())
        title_input_->SetText(localization_->Translate(Texts::kUntitledEntry));
}

Entry EntryEditorScreen::ReadInputs() const {
    return {.title = title_input_->Text().toStdString(),
            .user_name = user_name_input_->Text().toStdString(),
            .url = url_input_->Text().toStdString(),
            .extra_text = extra_text_input_->Text().toStdString(),
            .fields = rows_->ShownFields(),
            .memo = memo_input_->Text().toStdString()};
}

void EntryEditorScreen::CommitCompositions() {
    for (TextField* input : GetAllInside<TextField>())
        input->CommitComposition();
}

EntryPtr EntryEditorScreen::Save() {
    const EntryStore* store = state_->Entries();
    if (!edit_ || store == nullptr || !IsModified())
        return nullptr;
    // The store may hold another object for this entry since the editor opened, so the changes go
    // into the one it holds now. If it holds none, as for a new entry or a copy, the edited entry
    // itself is filled in and added.
    const EntryPtr stored = edit_->FindIn(store->entries);
    EntryPtr entry = stored ? stored : edit_->EditedEntry();
    edit_->Save(ReadInputs(), *entry, time_->Now());
    if (entry->id.empty())
        entry->AssignNewId();
    if (stored)
        list_screen_->RefreshEntry(entry);
    else
        list_screen_->AddAndSelect(entry);
    modified_ = true;
    return entry;
}

void EntryEditorScreen::OnDeleteConfirmed(MessageChoice choice) {
    // The answer may come after the edit has ended, for example when the screen was disabled
    // meanwhile.
    if (!edit_)
        return;
    if (choice != MessageChoice::First)
        return swipe_->Begin();
    if (EntryStore* store = state_->Entries()) {
        const EntryPtr stored = edit_->FindIn(store->entries);
        NoteMarkersLetGo(services_->log, store->Delete(stored, time_->Now()));
        list_screen_->RemoveEntry(stored);
        modified_ = true;
        deleted_ = true;
    }
    // Ending the edit makes the Save inside Close do nothing; otherwise changed inputs could put
    // the deleted entry back. The file is still saved, because modified_ is set.
    edit_.reset();
    Close();
}

// The transition must have a LocalX step, since the result is used directly.
void EntryEditorScreen::SetSliding(bool sliding) {
    transition_->FindStep(UiTransitionStepKind::LocalX)->ease =
        sliding ? EaseType::OutCirc : EaseType::Default;
}

void EntryEditorScreen::BlockInput() {
    blocker_->SetActive(true);
    blocker_->forceActiveFocus();
}

// Typing space, "a", "b" and Backspace leaves "a".
void EntryEditorScreen::TypeAhead(const QKeyEvent& event) {
    const QString text = event.text();
    // A leading space is a second press of the key that began the slide.
    if (event.key() == Qt::Key_Backspace)
        typed_ahead_.chop(1);
    else if (!text.isEmpty() && text.front().isPrint() && (text != " " || !typed_ahead_.isEmpty()))
        typed_ahead_ += text;
}

Routine EntryEditorScreen::SaveRoutine() {
    if (std::optional<Task<VaultStatus>> saving = std::exchange(saving_, std::nullopt); saving) {
        if (const VaultStatus status = co_await std::move(*saving); status != VaultStatus::Ok)
            co_await dialog_->ShowAndWait(SaveFailureMessage(status));
    }
    // Copied before SetActive, because OnDisable clears typed_ahead_. Typed text goes to the
    // search even after a deletion.
    const QString query = typed_ahead_;
    blocker_->SetActive(false);
    SetActive(false);
    if (!query.isEmpty())
        list_screen_->TypeIntoSearch(query);
    else if (deleted_)
        list_screen_->FocusInPlaceOfRemoved();
}

}  // namespace keyfold
