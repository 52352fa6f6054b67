#pragma once

#include "sync/folder/remote_folder_credentials.h"
#include "sync/provider_facade.h"

namespace keyfold {

class HttpClient;

/// The sync target that is a folder on a WebDAV server. It has no tokens, and keeps nothing between calls.
class RemoteFolderProvider final : public ProviderFacade {
public:
    RemoteFolderProvider(Scheduler& scheduler, HttpClient& http, RemoteFolderCredentials credentials);
};

}  // namespace keyfold
