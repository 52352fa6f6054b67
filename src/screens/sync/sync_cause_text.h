#pragma once

#include <QString>

#include "vault/remote/sync_result.h"

namespace keyfold {

class Localization;

/// One sentence that tells the user why an exchange with the sync target failed, in the language of the
/// moment.
[[nodiscard]] QString CauseText(const Localization& localization, const SyncCause& cause);

}  // namespace keyfold
