/*
 * Builds paths below the source root, reads files whole, and makes special files that stand where
 * a test would have a regular one. `ReadFixture` and `ReadText` both go through `ReadBytes`, so
 * whatever it throws reaches their callers too.
 */
#include "tests/support/fixtures.h"

#include <cerrno>
#include <limits>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "platform/files.h"

namespace keyfold {

std::filesystem::path SourcePath(std::string_view relative) {
    return std::filesystem::path(KEYFOLD_SOURCE_DIR) / relative;
}

Bytes ReadFixture(std::string_view name) {
    return ReadBytes(SourcePath("tests/fixtures") / name);
}

Bytes ReadBytes(const std::filesystem::path& file) {
    // Half the largest size, so that adding a little to the limit cannot wrap it round to a small
    // number.
    constexpr std::size_t kAnySize = std::numeric_limits<std::size_t>::max() / 2;
    return Files::Read(file, kAnySize);
}

std::string ReadText(const std::filesystem::path& file) {
    return std::string(AsText(ReadBytes(file)));
}

void MakePipe(const std::filesystem::path& file) {
    if (::mkfifo(file.c_str(), 0600) != 0)
        throw std::filesystem::filesystem_error("cannot make a pipe", file,
                                                std::error_code(errno, std::generic_category()));
}

bool MakeDevice(const std::filesystem::path& file) {
    constexpr unsigned kMemoryDevices = 1;
    constexpr unsigned kZero = 5;
    if (::mknod(file.c_str(), S_IFCHR | 0600, makedev(kMemoryDevices, kZero)) == 0)
        return true;
    // Only a lack of permission is an answer; other errors throw, as when the file already exists.
    if (errno == EPERM)
        return false;
    throw std::filesystem::filesystem_error("cannot make a device", file,
                                            std::error_code(errno, std::generic_category()));
}

}  // namespace keyfold
