#pragma once

#include <filesystem>
#include <optional>

#include <QString>

#include "platform/bytes.h"

namespace keyfold {

/// Reads and writes whole files, but only once it has been enabled: until then a read gives nothing and a
/// write does nothing. Failures are thrown as by `Files`.
class FileStorage {
public:
    void Enable() { enabled_ = true; }

    /// A file of more than `most_bytes` is damaged.
    [[nodiscard]] std::optional<Bytes> ReadAllBytes(const std::filesystem::path& file,
                                                    std::size_t most_bytes) const;
    /// UTF-8, unless a byte-order mark says otherwise. Never throws: an unreadable file gives nothing.
    [[nodiscard]] std::optional<QString> ReadAllText(const std::filesystem::path& file,
                                                     std::size_t most_bytes) const;

    void WriteAllBytes(const std::filesystem::path& file, ByteView bytes) const;
    /// UTF-8 without a byte-order mark.
    void WriteAllText(const std::filesystem::path& file, const QString& text) const;

private:
    bool enabled_ = false;
};

}  // namespace keyfold
