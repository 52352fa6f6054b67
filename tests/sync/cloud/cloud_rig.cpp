#include "tests/sync/cloud/cloud_rig.h"

#include "sync/cloud/cloud_providers.h"
#include "tests/sync/cloud/test_browser.h"

namespace keyfold {

std::shared_ptr<SyncProvider> CloudRig::MakeProvider(const ProviderSurroundings& device) {
    CloudSettings settings;
    stand_in_.Describe(settings, device.blob);
    return MakeCloudProvider(Target(), settings,
                             {device.scheduler, device.http, secure_configs_.emplace_back(device.blob),
                              device.log, ConsentingBrowser(device.scheduler, ca_file_)});
}

void CloudRig::RevokeAccess() {
    // Expiry alone would not do, since a live refresh token buys a new access token.
    stand_in_.ExpireAccessTokens();
    stand_in_.RevokeRefreshTokens();
}

}  // namespace keyfold
