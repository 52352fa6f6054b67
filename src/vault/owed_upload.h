#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace keyfold {

/// What this device owes its sync target, kept beside the vault so that no close or crash forgets it.
struct OwedUpload {
    /// The target and file name that it concerns; empty for none.
    std::string target;
    /// The copy there, as last read, lacks something that this device holds, or holds it in an older version.
    bool owed = false;
    /// This device has merged a copy from that target, so that the copy's absence there means that it was
    /// deleted.
    bool merged = false;

    bool operator==(const OwedUpload&) const = default;

    /// What the file says, or nothing at all when it is missing or does not read.
    [[nodiscard]] static OwedUpload Read(const std::filesystem::path& file);
    /// Replaces the file whole. Throws `std::filesystem::filesystem_error`.
    void Write(const std::filesystem::path& file) const;
};

}  // namespace keyfold
