#pragma once

#include <functional>

#include "tests/vault/vault_rig.h"

namespace keyfold {

/// All of a device's vault that a failed operation must leave as it was.
struct VaultPicture {
    explicit VaultPicture(VaultRig& device);

    AppRecord record;
    std::vector<Entry> entries;
    AppRecord stored_record;
    std::vector<Entry> stored_entries;
    bool upload_pending;

    bool operator==(const VaultPicture&) const = default;
};

/// A vault copy as another device would have uploaded it.
[[nodiscard]] Bytes SealedCopy(SealedBlob& sealer, AppRecord record, const EntryList& entries);

/// A broken copy that fails before it is unpacked, as `draw` makes it. Keys and lengths read from a broken
/// container are random, and by chance (about one in 256) they open it to garbage that then fails to unpack,
/// which reads as a damaged copy instead; such a draw is drawn again.
[[nodiscard]] Bytes UnopenedCopy(const SealedBlob& reader, const std::function<Bytes()>& draw);

}  // namespace keyfold
