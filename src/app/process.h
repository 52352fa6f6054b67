#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include <QSocketNotifier>

#include "platform/file_descriptor.h"

namespace keyfold {

/// What concerns the whole process, and so only the program, never an `App`.
namespace Process {

/// No core file or debugger gets at the vault, a closed connection raises no fatal signal, the large
/// buffers of a save go back to the system, and drawing keeps to a few threads. Call it before any thread
/// starts.
void Prepare();

/// Makes the folder this process's own for as long as the result lives; a crash ends that too. Nothing when
/// another process has it. Throws when the folder cannot be opened.
[[nodiscard]] std::optional<FileDescriptor> ClaimFolder(const std::filesystem::path& folder);

[[nodiscard]] bool HasDisplay();

}  // namespace Process

/// Turns SIGTERM, SIGINT and SIGHUP into a call from the event loop. There is one at a time.
class TerminationListener {
public:
    explicit TerminationListener(std::function<void()> on_signal);
    ~TerminationListener();
    TerminationListener(const TerminationListener&) = delete;
    TerminationListener& operator=(const TerminationListener&) = delete;

private:
    FileDescriptor event_;
    QSocketNotifier notifier_;
};

}  // namespace keyfold
