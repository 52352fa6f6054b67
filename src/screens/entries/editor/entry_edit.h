#pragma once

#include "vault/entry.h"

namespace keyfold {

/// The rules of one visit to the editor. The inputs are handed over as an `Entry` with one field for each
/// shown row.
///
/// Only what the user has touched is written, so a newer version of the entry that has arrived in the
/// meantime keeps the rest of its changes.
class EntryEdit {
public:
    static constexpr int kLeastRows = 2;

    /// Rows through the last field that holds a value, as far as there are row views.
    [[nodiscard]] static int RowsToShow(const Entry& entry, int row_views);

    /// `opened` is what the inputs hold before the user touches them.
    EntryEdit(EntryPtr entry, Entry opened, int row_views);

    [[nodiscard]] const EntryPtr& EditedEntry() const { return entry_; }
    /// The entry as the list holds it now, which after a merge or a load is another object; or null.
    [[nodiscard]] EntryPtr FindIn(const EntryList& entries) const;

    /// Emptying the title of a stored entry is no change, because a merge would take it for a deletion.
    [[nodiscard]] bool IsModified(const Entry& inputs) const;

    /// Writes the changes into `target`, with a line of history for each changed value, and stamps it.
    void Save(const Entry& inputs, Entry& target, Timestamp now) const;

private:
    [[nodiscard]] bool KeepsStoredTitle(const Entry& inputs) const;
    [[nodiscard]] bool IsRowChanged(const Entry& inputs, std::size_t row) const;
    void AppendHistory(const Entry& inputs, Entry& target, Timestamp now) const;
    void SaveFields(const Entry& inputs, Entry& target) const;

    EntryPtr entry_;
    Entry opened_;
    std::size_t row_views_;
};

}  // namespace keyfold
