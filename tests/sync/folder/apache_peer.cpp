#include "tests/sync/folder/apache_peer.h"

#include <algorithm>
#include <fstream>

#include <QCryptographicHash>

#include "platform/files.h"
#include "tests/support/fixtures.h"
#include "vault/app_state.h"

namespace keyfold {
namespace {

namespace fs = std::filesystem;

// Started by root, the server works as another user, who must be able to reach all this.
void CreateOpenFolder(const fs::path& folder) {
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::all);
}

void WriteOpenFile(const fs::path& file, std::string_view content) {
    std::ofstream(file) << content;
    fs::permissions(file, fs::perms::others_read, fs::perm_options::add);
}

}  // namespace

ApachePeer::ApachePeer(const ServerIdentity& identity) {
    fs::permissions(process_.Folder(), fs::perms::others_exec, fs::perm_options::add);
    CreateOpenFolder(process_.Folder() / "locks");
    CreateOpenFolder(Root());
    AddFolder(kFolder);
    SetUser(kUser, kPassword);
    std::ofstream(process_.Folder() / "httpd.conf")
        << "Define ROOT " << Root() << "\nDefine PORT " << process_.Port() << "\nDefine CERTIFICATE "
        << identity.certificate << "\nDefine KEY " << identity.key << "\nInclude "
        << SourcePath("tests/sync/folder/httpd.conf") << '\n';
    Start();
}

void ApachePeer::Start() {
    fs::remove(process_.Folder() / "httpd.pid");
    process_.Start("/usr/sbin/apache2", {"-d", process_.Folder(), "-f", "httpd.conf", "-DFOREGROUND"});
}

void ApachePeer::AddFolder(const fs::path& folder) {
    CreateOpenFolder(Root() / folder);
}

void ApachePeer::SetUser(const std::string& user, const std::string& password) {
    const QByteArray digest = QCryptographicHash::hash(password, QCryptographicHash::Sha1);
    // The first line with a user's name counts.
    user_lines_.insert(0, user + ":{SHA}" + digest.toBase64().toStdString() + '\n');
    WriteOpenFile(process_.Folder() / "users", user_lines_);
}

RemoteFolderAccount ApachePeer::Account(const std::string& folder) const {
    return {"https://127.0.0.1:" + std::to_string(process_.Port()) + '/' + folder, kUser, kPassword};
}

fs::path ApachePeer::VaultFolder(const std::string& folder) const {
    return Root() / folder / AppState::kRemoteFolderName;
}

std::vector<std::string> ApachePeer::List(const std::string& folder) const {
    std::vector<std::string> names;
    std::error_code missing_folder;
    for (const fs::directory_entry& entry : fs::directory_iterator(VaultFolder(folder), missing_folder)) {
        if (entry.is_regular_file())
            names.push_back(entry.path().filename());
    }
    std::ranges::sort(names);
    return names;
}

std::optional<Bytes> ApachePeer::Read(const std::string& name, const std::string& folder) const {
    const fs::path file = VaultFolder(folder) / name;
    return fs::exists(file) ? std::optional(ReadBytes(file)) : std::nullopt;
}

void ApachePeer::Write(const std::string& name, ByteView content, const std::string& folder) {
    CreateOpenFolder(VaultFolder(folder));
    WriteOpenFile(VaultFolder(folder) / name, AsText(content));
}

}  // namespace keyfold
