#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace keyfold {

/// What this device owes its sync target, kept beside the vault so that no close or crash forgets it.
struct OwedUpload {
    /// Its name in the data folder.
    static constexpr const char* kFileName = "upload-owed.json";
    /// Far beyond what the three members take. A larger file is damaged.
    static constexpr std::size_t kLargestFile = 4096;

    /// The target and file name that it concerns; empty for none.
    std::string target;
    /// The copy there, as last read, lacks something that this device holds, or holds it in an older version.
    bool owed = false;
    /// This device has merged a copy from that target, so that the copy's absence there means that it was
    /// deleted.
    bool merged = false;

    bool operator==(const OwedUpload&) const = default;

    /// What the file says, or nothing at all when it is missing or does not read; then `failure` says why,
    /// unless it was missing.
    [[nodiscard]] static OwedUpload Read(const std::filesystem::path& file, std::string& failure);
    /// Replaces the file whole. Throws `std::filesystem::filesystem_error`.
    void Write(const std::filesystem::path& file) const;
};

}  // namespace keyfold
