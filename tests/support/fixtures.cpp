#include "tests/support/fixtures.h"

#include <sys/stat.h>

#include "platform/files.h"

namespace keyfold {

std::filesystem::path SourcePath(std::string_view relative) {
    return std::filesystem::path(KEYFOLD_SOURCE_DIR) / relative;
}

Bytes ReadFixture(std::string_view name) {
    return Files::Read(SourcePath("tests/fixtures") / name);
}

std::string ReadText(const std::filesystem::path& file) {
    return std::string(AsText(Files::Read(file)));
}

void MakePipe(const std::filesystem::path& file) {
    if (::mkfifo(file.c_str(), 0600) != 0)
        throw std::filesystem::filesystem_error("cannot make a pipe", file,
                                                std::error_code(errno, std::generic_category()));
}

}  // namespace keyfold
