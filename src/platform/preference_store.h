#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace keyfold {

/// Named integers in a small file of the data folder. Nothing secret belongs here.
class PreferenceStore {
public:
    /// Its name in the data folder.
    static constexpr std::string_view kFileName = "preferences.json";

    /// Far more than every key there is takes. A larger file counts as damaged.
    static constexpr std::size_t kLargestFile = 4096;

    /// Reads the file. One that is missing or damaged counts as empty.
    explicit PreferenceStore(const std::filesystem::path& data_folder);

    /// Why the file was there but could not be read; empty when it was read or missing.
    [[nodiscard]] const std::string& ReadFailure() const { return read_failure_; }

    /// 0 when the key is missing.
    [[nodiscard]] int GetInt(const std::string& key) const;
    void SetInt(const std::string& key, int value);
    void DeleteKey(const std::string& key);

    /// Replaces the file atomically. False when it could not be written.
    bool Save() const;

private:
    std::filesystem::path file_;
    std::map<std::string, int> values_;
    std::string read_failure_;
};

}  // namespace keyfold
