/*
 * Stores and restores an `OwedUpload` as a JSON object with the members Target, Owed and Merged.
 * `Read` reports trouble through `failure` and an empty result, whereas `Write` lets exceptions
 * out.
 */
#include "vault/remote/owed_upload.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "platform/files.h"
#include "platform/json.h"

namespace keyfold {
namespace {

// A member that is missing or is not a boolean counts as false, so `"Owed": 1` reads as not owed.
bool FlagOf(const Json::Value& object, std::string_view name) {
    const Json::Value* flag = Json::Find(object, name);
    return flag != nullptr && flag->IsBool() && flag->GetBool();
}

}  // namespace

OwedUpload OwedUpload::Read(const std::filesystem::path& file, std::string& failure) {
    // Only the next read of the copy can tell what is owed, and it will.
    std::optional<Json::Document> document;
    try {
        document = Json::Parse(AsText(Files::Read(file, kLargestFile)));
    } catch (const std::filesystem::filesystem_error& error) {
        // A missing file leaves `failure` as the caller passed it, so it has to come in empty for
        // the two cases to be told apart.
        if (error.code() != std::errc::no_such_file_or_directory)
            failure = error.what();
        return {};
    }
    if (!document || !document->IsObject()) {
        failure = file.string() + " does not hold a JSON object";
        return {};
    }
    // Each member falls back on its own: an object with only Target keeps that target, with both
    // flags false.
    return {.target = Json::FindString(*document, "Target").value_or(""),
            .owed = FlagOf(*document, "Owed"),
            .merged = FlagOf(*document, "Merged")};
}

void OwedUpload::Write(const std::filesystem::path& file) const {
    rapidjson::StringBuffer text;
    rapidjson::Writer writer(text);
    writer.StartObject();
    writer.Key("Target");
    writer.String(target.data(), static_cast<rapidjson::SizeType>(target.size()));
    writer.Key("Owed");
    writer.Bool(owed);
    writer.Key("Merged");
    writer.Bool(merged);
    writer.EndObject();
    Files::WriteAtomically(file, AsBytes({text.GetString(), text.GetSize()}));
}

}  // namespace keyfold
