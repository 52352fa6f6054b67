#pragma once

#include "platform/http_client.h"
#include "sync/folder/remote_folder_credentials.h"
#include "vault/remote/sync_provider.h"

namespace keyfold {

/// The WebDAV requests of the remote folder. An address that does not use https fails them unsent.
class RemoteFolderClient {
public:
    RemoteFolderClient(HttpClient& http, RemoteFolderCredentials credentials)
        : http_(http), credentials_(credentials) {}

    /// Sends `request` with the stored user and password. A 404 gives a result for which `IsNotFound` holds.
    Task<AsyncResult<Bytes>> SendAsync(HttpRequest request);

    Task<AsyncResult<Bytes>> GetAsync(std::string name);
    /// A conditional GET, where `known_etag` is not empty.
    Task<AsyncResult<FileRead>> ReadIfChangedAsync(std::string name, std::string known_etag);
    Task<AsyncResult<bool>> PutAsync(std::string name, Bytes data);
    Task<AsyncResult<bool>> DeleteAsync(std::string name);

    /// Creates Keyfold's folder unless it exists.
    Task<AsyncResult<bool>> EnsureFolderAsync();

private:
    HttpClient& http_;
    RemoteFolderCredentials credentials_;
};

struct ConnectionTestResult {
    enum class Outcome { Succeeded, InvalidAddress, InsecureAddress, UntrustedCertificate, Failed };

    Outcome outcome = Outcome::Succeeded;
    /// With `Failed`: the HTTP status in digits, or the error text when no answer came. With
    /// `UntrustedCertificate`: the error text.
    std::string reason;

    bool operator==(const ConnectionTestResult&) const = default;
};

/// Asks the server whether it knows the address and accepts the user. Changes nothing, here or there.
[[nodiscard]] Task<ConnectionTestResult> TestRemoteFolderConnection(HttpClient& http,
                                                                    RemoteFolderAccount account);

}  // namespace keyfold
