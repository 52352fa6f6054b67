#pragma once

#include <memory>

#include "sealing/provider_settings.h"
#include "sync/cloud/cloud_environment.h"
#include "vault/app_record.h"
#include "vault/remote/sync_provider.h"

namespace keyfold {

/// The settings of target A, B or C: its `display_name`, and whether it `IsConfigured`.
/// Throws `std::invalid_argument` for any other target.
[[nodiscard]] const ProviderSettings& SettingsOf(const CloudSettings& settings, SyncMode target);

/// The provider of target A, B or C. One that is not configured fails every call at once, and says why.
[[nodiscard]] std::unique_ptr<SyncProvider> MakeCloudProvider(SyncMode target, const CloudSettings& settings,
                                                              const CloudEnvironment& environment);

}  // namespace keyfold
