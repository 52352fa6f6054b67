#pragma once

#include "sync/cloud/rest.h"
#include "sync/cloud/single_flight.h"

namespace keyfold {

class OAuthConfig;

/// A file or a folder.
struct CloudFileItemC {
    [[nodiscard]] static std::optional<CloudFileItemC> Read(const Json::Value& json);

    std::string type;
    std::string id;
    std::string name;
};

struct CloudFileListC {
    [[nodiscard]] static std::optional<CloudFileListC> Read(const Json::Value& json);

    std::vector<CloudFileItemC> entries;
    /// The folder holds more than was listed.
    bool is_partial = false;
};

/// Provider C's REST interface, in which folders and files have identifiers. Only a missing file is
/// `NotFound`: a folder that is gone may have a successor with the file in it.
class CloudApiClientC {
public:
    CloudApiClientC(HttpClient& http, const OAuthConfig& config, const OAuthSession& session)
        : http_(http), config_(config), session_(session) {}

    /// Of Keyfold's folder. Empty until it has been found, and again once it has answered 404.
    [[nodiscard]] const std::string& FolderId() const { return folder_id_; }
    void ForgetFolder();

    /// `FolderId`, after finding or creating that folder in the root if need be.
    Task<AsyncResult<std::string>> GetFolderIdAsync(std::string folder_name);
    /// Creates a folder in the root and gives its identifier.
    Task<AsyncResult<std::string>> CreateFolderAsync(std::string name);
    Task<AsyncResult<CloudFileListC>> ListAsync(std::string folder_id);
    /// Looks in `FolderId`. Gives an empty text when there is no such file.
    Task<AsyncResult<std::string>> FindFileIdAsync(std::string name);

    Task<AsyncResult<bool>> DeleteAsync(std::string folder_name, std::string name);
    Task<AsyncResult<Bytes>> DownloadAsync(std::string folder_name, std::string name);
    Task<AsyncResult<bool>> UploadAsync(std::string folder_name, std::string name, Bytes data);

    /// The first entry of that type and name, or null.
    [[nodiscard]] static const CloudFileItemC* FindInList(const CloudFileListC& list, std::string_view type,
                                                          std::string_view name);

    /// The metadata, which a new file needs, puts it in `FolderId`.
    [[nodiscard]] Rest::MultipartBody BuildMultipartBody(const std::string& name, ByteView data,
                                                         bool with_metadata) const;

private:
    Task<AsyncResult<std::string>> FindOrCreateFolder(std::string folder_name);
    /// The file's identifier, or an empty text. Looks for the folder anew when the remembered one is gone.
    Task<AsyncResult<std::string>> Locate(std::string folder_name, std::string name);
    /// The file's address in the API, or `NotFound`.
    Task<AsyncResult<std::string>> ExistingFileUrl(std::string folder_name, std::string name);

    HttpClient& http_;
    const OAuthConfig& config_;
    const OAuthSession& session_;
    std::string folder_id_;
    SingleFlight<AsyncResult<std::string>> folder_search_;
};

}  // namespace keyfold
