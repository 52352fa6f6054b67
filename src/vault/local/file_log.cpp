#include "vault/local/file_log.h"

#include <algorithm>

#include "platform/files.h"
#include "vault/timestamp.h"

namespace keyfold {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFileName = "keyfold.log";
constexpr std::string_view kBackupSuffix = ".1";
constexpr std::uintmax_t kRotationSize = 512 * 1024;

}  // namespace

FileLog::FileLog(const Clock& clock, const fs::path& data_folder)
    : clock_(clock), file_(data_folder / kFileName) {}

void FileLog::Write(std::string_view message) {
    const std::scoped_lock lock(lock_);
    std::string line = FormatLocalTime(clock_.Wall(), "%Y-%m-%d %H:%M:%S ").append(message);
    // A message may quote a server, which must not be able to forge lines.
    std::ranges::replace_if(
        line, [](unsigned char character) { return character < ' '; }, ' ');
    line += '\n';

    std::error_code error;
    if (fs::file_size(file_, error) > kRotationSize && !error)
        fs::rename(file_, fs::path(file_).concat(kBackupSuffix), error);
    try {
        Files::Append(file_, AsBytes(line));
    } catch (const fs::filesystem_error&) {
        // There is nowhere left to report it.
    }
}

}  // namespace keyfold
