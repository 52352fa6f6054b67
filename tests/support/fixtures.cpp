#include "tests/support/fixtures.h"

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

}  // namespace keyfold
