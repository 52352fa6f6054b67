#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "vault/app_data_store.h"
#include "vault/entry_store.h"

/// The stores as JSON text. Safe on any thread. Whatever is written can be read back: bytes that are not
/// UTF-8 become replacement characters. Readers skip unknown members, give missing and null ones their
/// default, and return nothing for any other surprise.
namespace keyfold::VaultJson {

/// An entry that a merge removed, and when.
struct RemovedEntry {
    Timestamp removed = kMinTimestamp;
    Entry entry;
};

/// Far beyond any real vault; they keep a small hostile file from filling the memory.
inline constexpr std::size_t kMostEntries = 500'000;
inline constexpr std::size_t kMostFields = 2'500'000;

/// Whether a store of `held` entries would pass the limit with `adding` more.
[[nodiscard]] constexpr bool WouldOverfill(std::size_t held, std::size_t adding) {
    return held > kMostEntries || adding > kMostEntries - held;
}

/// Indented, its markers after its entries in one list. Throws `std::length_error` for a store beyond the
/// limits.
[[nodiscard]] std::string Write(const EntryStore& store);
/// Takes a text a piece at a time, as it is made.
using TextSink = std::function<void(std::string_view)>;
/// The same text, handed over in pieces while it is written.
void Write(const EntryStore& store, const TextSink& sink);
/// An indented array.
[[nodiscard]] std::string Write(const EntryList& entries);
/// An indented array of the entries, each with the time of its removal first.
[[nodiscard]] std::string Write(const std::vector<RemovedEntry>& removed);
/// Compact.
[[nodiscard]] std::string Write(const AppDataStore& store);

/// Hands out a text a piece at a time, each valid until the next call; an empty piece ends it.
using TextPieces = std::function<std::string_view()>;

/// Puts the markers among the stored entries into `EntryStore::markers`.
[[nodiscard]] std::optional<EntryStore> ReadEntryStore(std::string_view json);
/// The same from a text that is never whole in memory.
[[nodiscard]] std::optional<EntryStore> ReadEntryStore(const TextPieces& json);
[[nodiscard]] std::optional<AppDataStore> ReadAppDataStore(std::string_view json);
[[nodiscard]] std::optional<std::vector<RemovedEntry>> ReadRemovedEntries(std::string_view json);

}  // namespace keyfold::VaultJson
