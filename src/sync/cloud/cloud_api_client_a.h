#pragma once

#include "sync/cloud/rest.h"
#include "sync/cloud/single_flight.h"

namespace keyfold {

class OAuthConfig;

/// A file or a folder.
struct CloudFileItemA {
    [[nodiscard]] static std::optional<CloudFileItemA> Read(const Json::Value& json);

    std::string id;
    std::string name;
    /// As the service writes it; empty when it does not say.
    std::string modified;
};

struct CloudFileListA {
    [[nodiscard]] static std::optional<CloudFileListA> Read(const Json::Value& json);

    std::vector<CloudFileItemA> files;
    /// The list is as long as one can be, so there may be more.
    bool is_partial = false;
};

/// Describes the item of an upload. An empty member is not sent.
struct UploadMetadataA {
    [[nodiscard]] std::string ToJson() const;

    std::string type;
    std::string name;
    std::string parent;
};

/// Provider A's REST interface, in which files are found by query. It gives no status a meaning.
class CloudApiClientA {
public:
    using LogWriter = std::function<void(const std::string& message)>;

    CloudApiClientA(HttpClient& http, const OAuthConfig& config, const OAuthSession& session, LogWriter log);

    /// Keyfold's folder, as last found or created.
    [[nodiscard]] const std::optional<CloudFileItemA>& Folder() const { return folder_; }
    void ForgetFolder();

    Task<AsyncResult<CloudFileListA>> QueryFilesAsync(std::string query);
    Task<AsyncResult<CloudFileListA>> ListFolderAsync();

    /// Sets `Folder` to the first folder of that name, or to a new one, and gives those that were found.
    /// Overlapping calls share one search, or each might create a folder.
    Task<AsyncResult<CloudFileListA>> FindAppFolderAsync(std::string folder_name);

    /// Creates a folder.
    Task<AsyncResult<CloudFileItemA>> CreateMetadataOnlyAsync(std::string name);
    /// Creates a file in `Folder`; without `data`, a folder.
    Task<AsyncResult<CloudFileItemA>> CreateMultipartAsync(std::string name, std::optional<Bytes> data);
    /// Replaces the content, the name, or both.
    Task<AsyncResult<CloudFileItemA>> UpdateMultipartAsync(std::string id, std::optional<Bytes> data,
                                                           std::optional<std::string> name);
    Task<AsyncResult<Bytes>> DownloadAsync(std::string id);
    Task<AsyncResult<bool>> DeleteAsync(std::string id);

    [[nodiscard]] static std::string BuildQueryString(const Url::Pairs& pairs) {
        return Url::EncodePairs(pairs);
    }
    [[nodiscard]] static Rest::MultipartBody BuildMultipartBody(const UploadMetadataA& description,
                                                                ByteView data);

private:
    Task<AsyncResult<CloudFileListA>> FindOrCreateFolder(std::string folder_name);
    Task<AsyncResult<CloudFileItemA>> SendMultipart(std::string method, std::string url,
                                                    UploadMetadataA description, Bytes data);
    Task<HttpResponse> SendWithoutBody(HttpRequest request);
    [[nodiscard]] std::string FileUrl(const std::string& id) const;

    HttpClient& http_;
    const OAuthConfig& config_;
    const OAuthSession& session_;
    LogWriter log_;
    std::optional<CloudFileItemA> folder_;
    SingleFlight<AsyncResult<CloudFileListA>> folder_search_;
};

}  // namespace keyfold
