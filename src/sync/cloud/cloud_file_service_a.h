#pragma once

#include "sync/cloud/cloud_api_client_a.h"
#include "sync/cloud/cloud_file_service.h"

namespace keyfold {

/// Turns calls by name into provider A's calls by identifier, through a cached listing of Keyfold's folder.
/// Where a failure gives no reason, the log has it. A file call that finds the user signed out signs them in.
class CloudFileServiceA final : public CloudFileService {
public:
    CloudFileServiceA(const CloudEnvironment& environment, ProviderSettings settings);

    void SignOut() override;
    Task<AsyncResult<bool>> GetReadyAsync(bool interactive) override;
    Task<AsyncResult<bool>> UploadAsync(std::string name, Bytes data) override;
    Task<AsyncResult<Bytes>> DownloadAsync(std::string name) override {
        return DownloadFileAsync(std::move(name), 0);
    }
    Task<AsyncResult<bool>> DeleteAsync(std::string name) override {
        return DeleteFileAsync(std::move(name));
    }

    /// Sends no request when a refresh token is held.
    Task<AsyncResult<bool>> EnsureSignedInAsync(bool interactive);
    /// Signs in if need be, then refreshes the access token.
    Task<AsyncResult<bool>> EnsureTokenAsync();
    /// Signs in and finds Keyfold's folder. A 401 or 403 is answered by one refresh; if the token endpoint
    /// refuses that, the user is signed out.
    Task<AsyncResult<CloudFileListA>> RefreshAccountAsync(bool interactive);

    Task<AsyncResult<CloudFileListA>> RefreshFileListAsync();
    /// Gives an empty list when the cache is filled already.
    Task<AsyncResult<CloudFileListA>> EnsureFileListAsync();

    /// `attempt` counts from 0. The second and last attempt finds the folder anew and lists it.
    Task<AsyncResult<Bytes>> DownloadFileAsync(std::string name, int attempt);
    /// Fails when the name is taken.
    Task<AsyncResult<CloudFileItemA>> CreateFileAsync(std::string name, Bytes data);
    Task<AsyncResult<CloudFileItemA>> UploadFileAsync(std::string name, Bytes data);
    Task<AsyncResult<bool>> DeleteFileAsync(std::string name);
    /// Renames a file.
    Task<AsyncResult<CloudFileItemA>> UpdateFileAsync(std::string old_name, std::string new_name);

    void RemoveCached(const std::string& name);

    template <class T>
    [[nodiscard]] static bool IsAuthError(const AsyncResult<T>& result) {
        return IsUnauthorized(result) || result.ResponseCode() == HttpStatus::kForbidden;
    }

    template <class T>
    [[nodiscard]] static bool IsNotFound(const AsyncResult<T>& result) {
        return result.ResponseCode() == HttpStatus::kNotFound;
    }

    [[nodiscard]] static std::string DescribeError(const RequestError& error);

private:
    /// A name without an item is reserved for a file that is being created.
    using FileCache = std::map<std::string, std::optional<CloudFileItemA>>;

    Task<AsyncResult<CloudFileListA>> FindFolder(bool interactive);
    [[nodiscard]] std::string FolderId() const { return client_.Folder() ? client_.Folder()->id : ""; }

    void FillCache(const std::vector<CloudFileItemA>& files);
    void Cache(const std::string& name, const CloudFileItemA& item);
    [[nodiscard]] std::optional<std::string> CachedId(const std::string& name) const;

    CloudApiClientA client_;
    std::optional<FileCache> file_cache_;
    /// A name that the cache lacks may be in the folder all the same.
    bool cache_is_partial_ = false;
};

}  // namespace keyfold
