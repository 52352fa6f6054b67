#include "tests/sync/folder/folder_rig.h"

#include "sync/folder/remote_folder_provider.h"

namespace keyfold {

void EnterAccount(SealedBlob& blob, AppState& state, const RemoteFolderAccount& account) {
    RemoteFolderCredentials(blob, state).SetAccount(account);
}

std::shared_ptr<SyncProvider> FolderRig::MakeProvider(const ProviderSurroundings& device) {
    return std::make_shared<RemoteFolderProvider>(device.scheduler, device.http,
                                                  RemoteFolderCredentials(device.blob, device.state));
}

void FolderRig::Configure(const ProviderSurroundings& device) {
    EnterAccount(device.blob, device.state, apache_.Account());
}

}  // namespace keyfold
