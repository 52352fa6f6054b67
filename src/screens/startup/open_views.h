#pragma once

#include "platform/task.h"
#include "vault/vault_status.h"

namespace keyfold {

class Stage;
class VaultServices;

/// What locking the vault and closing the window do to every `Lockable` on the stage.
namespace OpenViews {

/// Puts what the user has entered into the stores before it returns, and saves if the file lacks anything,
/// be it from a save that failed earlier. Ends when nothing is being written: `Ok` or `SaveFailed`.
Task<VaultStatus> SavePendingInput(Stage& stage, VaultServices& vault);

void CloseForLock(Stage& stage);

}  // namespace OpenViews
}  // namespace keyfold
