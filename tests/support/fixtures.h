#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/bytes.h"

namespace keyfold {

/// A path below the root of the source tree.
[[nodiscard]] std::filesystem::path SourcePath(std::string_view relative);

/// The content of a file in `tests/fixtures`.
[[nodiscard]] Bytes ReadFixture(std::string_view name);

/// The whole file, however large.
[[nodiscard]] Bytes ReadBytes(const std::filesystem::path& file);
[[nodiscard]] std::string ReadText(const std::filesystem::path& file);

/// A named pipe with nothing at its other end, where a file is expected.
void MakePipe(const std::filesystem::path& file);

/// A character device like `/dev/zero`, where a file is expected. False where this process may not make one,
/// as an ordinary user may not.
[[nodiscard]] bool MakeDevice(const std::filesystem::path& file);

}  // namespace keyfold
