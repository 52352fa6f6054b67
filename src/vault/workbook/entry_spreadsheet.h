#pragma once

#include <span>

#include "platform/bytes.h"
#include "vault/entry_store.h"
#include "vault/vault_status.h"

/// The entries as an XLSX workbook that the user can edit: one sheet, a header row, and a row for each entry.
/// All of it works in memory and is safe on any thread.
namespace keyfold::EntrySpreadsheet {

template <class T>
struct Outcome {
    /// Present exactly when the status is `Ok`.
    std::optional<T> value;
    VaultStatus status = VaultStatus::Ok;
    /// Why it failed, fit for the log.
    std::string reason;
};

/// Fails with `ExportFailed`, as when a text is longer than a cell can hold. Pairs beyond the fifth push memo
/// and identifier to the right, where `Import` refuses them.
[[nodiscard]] Outcome<Bytes> Export(const EntryList& entries);

/// The rows that have an identifier, a title or a user name, as entries with two to five pairs and with
/// `kMaxTimestamp`. Fails with `ImportFailed` when the workbook is damaged or unreasonably large, lacks the
/// sheet or its header, or has text beyond the last column.
[[nodiscard]] Outcome<EntryStore> Import(ByteView workbook);

[[nodiscard]] std::vector<std::string> GetHeaderNames();

/// Whether these are the header's texts, in any letter case.
[[nodiscard]] bool HeaderMatches(std::span<const std::string> texts);

/// The column under a header text, or -1.
[[nodiscard]] int ColumnIndex(std::string_view header);

}  // namespace keyfold::EntrySpreadsheet
