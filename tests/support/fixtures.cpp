#include "tests/support/fixtures.h"

#include <limits>

#include <sys/stat.h>

#include "platform/files.h"

namespace keyfold {

std::filesystem::path SourcePath(std::string_view relative) {
    return std::filesystem::path(KEYFOLD_SOURCE_DIR) / relative;
}

Bytes ReadFixture(std::string_view name) {
    return ReadBytes(SourcePath("tests/fixtures") / name);
}

Bytes ReadBytes(const std::filesystem::path& file) {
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

}  // namespace keyfold
