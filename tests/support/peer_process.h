#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/file_descriptor.h"
#include "tests/support/temp_folder.h"

class QProcess;

namespace keyfold {

/// A real server as a child process, with a temporary folder and a loopback TCP port of its own. It ends with
/// this object, or with the test process.
///
/// The port is reserved for the life of the object, also while the server is stopped, so parallel tests
/// cannot take it. The server must bind with `SO_REUSEADDR`, as Apache and Python's servers do.
class PeerProcess {
public:
    /// The interpreter that sees Debian's Python packages.
    static constexpr const char* kPython = "/usr/bin/python3";

    PeerProcess();
    ~PeerProcess();

    [[nodiscard]] int Port() const { return port_; }
    /// The server's working folder.
    [[nodiscard]] std::filesystem::path Folder() const { return folder_.Path(); }

    /// Returns once the port accepts connections. Throws, with the server's output, when it never does.
    void Start(const std::string& program, const std::vector<std::string>& arguments);
    /// Returns at once, for a server that does not speak TCP.
    void Launch(const std::string& program, const std::vector<std::string>& arguments);
    /// Waits for a launched program to end by itself. Whether it did, with the exit code 0.
    [[nodiscard]] bool EndsWell();
    /// Returns once the port refuses connections. The server can be started again.
    void Stop();

    /// What the server has written to its standard output and error.
    [[nodiscard]] std::string Output() const;

private:
    [[nodiscard]] bool IsListening() const;

    TempFolder folder_;
    FileDescriptor reservation_;
    int port_ = 0;
    std::unique_ptr<QProcess> process_;
};

}  // namespace keyfold
