#include "screens/entries/editor/entry_edit.h"

#include <algorithm>

namespace keyfold {
namespace {

constexpr const char* kHistoryTimePattern = "%Y-%m-%d %H:%M";

}  // namespace

int EntryEdit::RowsToShow(const Entry& entry, int row_views) {
    int rows = static_cast<int>(entry.fields.size());
    while (rows > 0 && entry.fields[rows - 1].value.empty())
        --rows;
    return std::min(std::max(rows, kLeastRows), row_views);
}

EntryEdit::EntryEdit(EntryPtr entry, Entry opened, int row_views)
    : entry_(std::move(entry)), opened_(std::move(opened)), row_views_(row_views) {}

EntryPtr EntryEdit::FindIn(const EntryList& entries) const {
    auto found = std::ranges::find(entries, entry_);
    if (found == entries.end() && !entry_->id.empty())
        found = std::ranges::find(entries, entry_->id, &Entry::id);
    return found != entries.end() ? *found : nullptr;
}

bool EntryEdit::IsModified(const Entry& inputs) const {
    Entry wanted = inputs;
    if (KeepsStoredTitle(inputs))
        wanted.title = opened_.title;
    return !EntriesEqual(opened_, wanted);
}

void EntryEdit::Save(const Entry& inputs, Entry& target, Timestamp now) const {
    if (inputs.title != opened_.title && !KeepsStoredTitle(inputs))
        target.title = inputs.title;
    for (const auto text : {&Entry::user_name, &Entry::url, &Entry::extra_text, &Entry::memo}) {
        if (inputs.*text != opened_.*text)
            target.*text = inputs.*text;
    }
    AppendHistory(inputs, target, now);
    SaveFields(inputs, target);
    target.Stamp(now);
}

bool EntryEdit::KeepsStoredTitle(const Entry& inputs) const {
    return inputs.title.empty() && !opened_.title.empty();
}

bool EntryEdit::IsRowChanged(const Entry& inputs, std::size_t row) const {
    return row >= opened_.fields.size() || inputs.fields[row] != opened_.fields[row];
}

void EntryEdit::AppendHistory(const Entry& inputs, Entry& target, Timestamp now) const {
    for (std::size_t row = 0; row < std::min(inputs.fields.size(), target.fields.size()); ++row) {
        const auto& [label, value] = inputs.fields[row];
        const std::string& old_value = target.fields[row].value;
        if (!IsRowChanged(inputs, row) || value == old_value)
            continue;
        if (!target.memo.empty() && !target.memo.ends_with('\n'))
            target.memo += '\n';
        target.memo.append("[").append(FormatLocalTime(now, kHistoryTimePattern)).append("] ").append(label);
        target.memo.append(": “").append(old_value).append("” → “").append(value).append("”\n");
    }
}

void EntryEdit::SaveFields(const Entry& inputs, Entry& target) const {
    std::vector<EntryField> fields = inputs.fields;
    for (std::size_t row = 0; row < target.fields.size(); ++row) {
        const EntryField& stored = target.fields[row];
        const bool never_shown = row >= opened_.fields.size();
        if (row < inputs.fields.size()) {
            if (!IsRowChanged(inputs, row))
                fields[row] = stored;
        } else if (never_shown && (row >= row_views_ || !stored.value.empty())) {
            fields.push_back(stored);
        }
    }
    target.fields = std::move(fields);
}

}  // namespace keyfold
