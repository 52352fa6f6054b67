/*
 * Loads named integers from a JSON file into a map and writes them back. The constructor reads the
 * file once; GetInt, SetInt and DeleteKey then work on the map alone. Changes reach the disk only
 * when Save is called, which writes the whole map.
 */
#include "platform/preference_store.h"

#include <rapidjson/prettywriter.h>

#include "platform/files.h"
#include "platform/json.h"

namespace keyfold {
namespace {

std::optional<Json::Document> ReadDocument(const std::filesystem::path& file, std::string& failure) {
    try {
        return Json::Parse(AsText(Files::Read(file, PreferenceStore::kLargestFile)));
    } catch (const std::filesystem::filesystem_error& error) {
        // A missing file is normal before the first Save, so only other errors leave a message.
        if (error.code() != std::errc::no_such_file_or_directory)
            failure = error.what();
        return std::nullopt;
    }
}

}  // namespace

PreferenceStore::PreferenceStore(const std::filesystem::path& data_folder) : file_(data_folder / kFileName) {
    const std::optional<Json::Document> document = ReadDocument(file_, read_failure_);
    if (!document || !document->IsObject())
        return;
    for (const auto& [key, value] : document->GetObject()) {
        // Anything but a 32-bit integer is skipped, such as 1.5 or 3000000000, and the next Save
        // writes the file without it.
        if (value.IsInt())
            values_.emplace(Json::TextOf(key), value.GetInt());
    }
}

int PreferenceStore::GetInt(const std::string& key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? 0 : found->second;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
}

void PreferenceStore::DeleteKey(const std::string& key) {
    values_.erase(key);
}

bool PreferenceStore::Save() const {
    rapidjson::StringBuffer text;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(text);
    writer.StartObject();
    for (const auto& [key, value] : values_) {
        writer.Key(key.c_str());
        writer.Int(value);
    }
    writer.EndObject();

    try {
        // The data folder may not exist yet.
        Files::CreateFolder(file_.parent_path());
        Files::WriteAtomically(file_, AsBytes(text.GetString()));
        return true;
    } catch (const std::filesystem::filesystem_error&) {
        return false;
    }
}

}  // namespace keyfold
