#pragma once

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

}  // namespace keyfold
