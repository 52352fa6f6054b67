#pragma once

#include "vault/vault_services.h"

namespace keyfold {

/// The entries of `copy` that would be lost with it: those that `local` lacks or has in an older version.
[[nodiscard]] EntryList EntriesOnlyIn(const EntryStore& copy, const EntryStore& local);

/// For a copy that the open vault is to replace unmerged: what only the copy holds goes to the merge backup.
/// False when that cannot be written.
[[nodiscard]] bool BackUpDisplacedEntries(VaultServices& vault, const EntryStore& copy);

}  // namespace keyfold
