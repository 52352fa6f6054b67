#include <QPointer>

#include "scene/desktop.h"
#include "screens/entries/entry_editor_screen.h"
#include "screens/entries/entry_list_screen.h"
#include "screens/entries/list/entry_list_item_view.h"
#include "screens/presentation/language/localization.h"
#include "screens/presentation/toast.h"
#include "screens/texts.h"
#include "uikit/list/navigable_list_view.h"
#include "vault/app_state.h"
#include "vault/format/vault_json.h"

namespace keyfold {
namespace {

/// How many fields are searched for a value to copy along with opening the address.
constexpr std::size_t kSignInFields = 2;

QString Describe(const Entry& entry, const EntryField& field) {
    const QString owner = entry.user_name.empty() ? "" : " (" + QString::fromStdString(entry.user_name) + ")";
    return QString::fromStdString(entry.title) + owner + " · " + QString::fromStdString(field.label);
}

}  // namespace

void EntryListScreen::OnSelectionMoved(const ListItemEvent& event) {
    if (event.source != ListEventSource::ScrollRequest)
        return;
    // The list view highlights whatever it was asked to scroll to.
    if (event.Item().As<Entry>() == selected_entry_)
        list_view_->SelectSubItem(EntryRowPart::kEdit);
    else
        list_view_->SetSelected(-1);
}

void EntryListScreen::OnItemAction(const ListItemEvent& event) {
    if (event.source == ListEventSource::ScrollRequest)
        return;
    // During an eased scroll the list view passes a click on without highlighting the row.
    list_view_->SetSelected(event.index);
    if (event.sub_index == EntryRowPart::kBackground)
        list_view_->SelectSubItem(EntryRowPart::kEdit);
    const EntryPtr entry = event.Item().As<Entry>();
    Act(entry, event.sub_index);
    // A copy or an address opened from another row leaves the selection, so the highlight goes back to it.
    if (entry != selected_entry_)
        HighlightSelection();
}

void EntryListScreen::HighlightSelection() {
    const auto found = std::ranges::find(shown_entries_, selected_entry_);
    if (!selected_entry_ || found == shown_entries_.end())
        return list_view_->SetSelected(-1);
    list_view_->SetSelected(static_cast<int>(found - shown_entries_.begin()));
    list_view_->SelectSubItem(EntryRowPart::kEdit);
}

void EntryListScreen::Act(const EntryPtr& entry, int part) {
    // Only the row itself selects: after a copy, the next click on the row must not edit.
    if (part == EntryRowPart::kBackground && entry != selected_entry_)
        SetSelected(entry);
    else if (part == EntryRowPart::kBackground || part == EntryRowPart::kEdit)
        OpenEditor(entry);
    else if (part == EntryRowPart::kUrlMark)
        OpenUrl(*entry);
    else if (part >= EntryRowPart::kFirstField)
        CopyField(*entry, part - EntryRowPart::kFirstField);
}

void EntryListScreen::OpenUrl(const Entry& entry) {
    for (std::size_t field = 0; field < std::min(entry.fields.size(), kSignInFields); ++field) {
        if (const std::string& value = entry.fields[field].value; !value.empty()) {
            desktop_->CopyToClipboard(QString::fromStdString(value));
            break;
        }
    }
    const auto on_failed = [screen = QPointer(this)] {
        if (screen)
            screen->toast_->Show(screen->localization_->Translate(Texts::kBrowserFailed), "warning");
    };
    if (!desktop_->OpenUrl(QString::fromStdString(entry.url), on_failed))
        toast_->Show(localization_->Translate(Texts::kUrlRefused), "warning");
}

void EntryListScreen::CopyField(const Entry& entry, std::size_t field) {
    if (field >= entry.fields.size())
        return;
    desktop_->CopyToClipboard(QString::fromStdString(entry.fields[field].value));
    toast_->Show(localization_->Translate(Texts::kCopiedNotice) + '\n' +
                 Describe(entry, entry.fields[field]));
}

void EntryListScreen::OpenEditor(EntryPtr entry) {
    editor_screen_->SetActive(true);
    editor_screen_->RefreshRows(std::move(entry));
}

bool EntryListScreen::IsFull() {
    const EntryStore* store = state_->Entries();
    if (store == nullptr || !VaultJson::WouldOverfill(store->entries.size(), 1))
        return false;
    toast_->Show(localization_->Translate(Texts::kVaultFullNotice), "warning");
    return true;
}

void EntryListScreen::OnAddClicked() {
    if (IsFull())
        return;
    auto entry = std::make_shared<Entry>();
    for (const char* label : {Texts::kDefaultFirstLabel, Texts::kDefaultSecondLabel})
        entry->fields.push_back({.label = localization_->Translate(label).toStdString()});
    OpenEditor(std::move(entry));
}

void EntryListScreen::OnDuplicateClicked() {
    if (!selected_entry_ || IsFull())
        return;
    EntryPtr copy = DeepCopy(*selected_entry_);
    // A new entry, which follows no version of another.
    copy->id.clear();
    copy->ahead.Set({});
    OpenEditor(std::move(copy));
}

}  // namespace keyfold
