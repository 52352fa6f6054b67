#pragma once

#include <filesystem>
#include <mutex>
#include <string_view>

#include "platform/clock.h"

namespace keyfold {

/// The diagnostic log in the data folder, with one older generation. Safe on any thread.
/// It is plain text: never give it an entry's text, a password, a token, a code or a URL with credentials.
class FileLog {
public:
    FileLog(const Clock& clock, const std::filesystem::path& data_folder);

    /// Appends one line: the local time, then `message`. A failure is ignored.
    void Write(std::string_view message);

    [[nodiscard]] const std::filesystem::path& Path() const { return file_; }

private:
    const Clock& clock_;
    const std::filesystem::path file_;
    std::mutex lock_;
};

}  // namespace keyfold
