#pragma once

#include <optional>

#include "platform/bytes.h"
#include "sync/folder/remote_folder_credentials.h"
#include "tests/support/peer_process.h"
#include "tests/support/test_authority.h"

namespace keyfold {

/// Apache httpd, serving WebDAV over TLS to the users that were added.
class ApachePeer {
public:
    static constexpr const char* kFolder = "dav";
    static constexpr const char* kUser = "ゆき";
    static constexpr const char* kPassword = " pässword: ";

    /// Running, with the empty folder `kFolder` and the user `kUser`.
    explicit ApachePeer(const ServerIdentity& identity);

    /// The address and the files stay the same across a stop.
    void Stop() { process_.Stop(); }
    void Start();

    void AddFolder(const std::filesystem::path& folder);
    /// Adds the user, or changes the password. Every user may use every folder.
    void SetUser(const std::string& user, const std::string& password);

    /// What `kUser` would enter to use `folder`.
    [[nodiscard]] RemoteFolderAccount Account(const std::string& folder = kFolder) const;

    /// Keyfold's own folder below `folder`, on the server's disk. It may not exist yet.
    [[nodiscard]] std::filesystem::path VaultFolder(const std::string& folder = kFolder) const;

    /// These three work on the files in `VaultFolder(folder)`, behind the server's back.
    [[nodiscard]] std::vector<std::string> List(const std::string& folder = kFolder) const;
    [[nodiscard]] std::optional<Bytes> Read(const std::string& name,
                                            const std::string& folder = kFolder) const;
    void Write(const std::string& name, ByteView content, const std::string& folder = kFolder);

private:
    [[nodiscard]] std::filesystem::path Root() const { return process_.Folder() / "root"; }

    PeerProcess process_;
    std::string user_lines_;
};

}  // namespace keyfold
