/*
 * Stores what is owed as a small JSON object and reads it back. Reading is lenient, with defaults
 * in place of missing or mistyped members, while a failed write reaches the caller as an
 * exception.
 */
#include "vault/owed_upload.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "platform/files.h"
#include "platform/json.h"

namespace keyfold {
namespace {

// The type is tested before the value is taken, as RapidJSON requires, so a number or string
// counts as false.
bool FlagOf(const Json::Value& object, std::string_view name) {
    const Json::Value* flag = Json::Find(object, name);
    return flag != nullptr && flag->IsBool() && flag->GetBool();
}

}  // namespace

OwedUpload OwedUpload::Read(const std::filesystem::path& file) {
    std::optional<Json::Document> document;
    try {
        if (std::filesystem::is_regular_file(file))
            document = Json::Parse(AsText(Files::Read(file)));
    } catch (const std::filesystem::filesystem_error&) {
        // Only the next read of the copy can tell, and it will.
    }
    // An array or a bare number may parse, but has no members to look up.
    if (!document || !document->IsObject())
        return {};
    return {.target = Json::FindString(*document, "Target").value_or(""),
            .owed = FlagOf(*document, "Owed"),
            .merged = FlagOf(*document, "Merged")};
}

void OwedUpload::Write(const std::filesystem::path& file) const {
    rapidjson::StringBuffer text;
    rapidjson::Writer writer(text);
    writer.StartObject();
    writer.Key("Target");
    // The explicit length keeps a zero byte within the target from cutting it short.
    writer.String(target.data(), static_cast<rapidjson::SizeType>(target.size()));
    writer.Key("Owed");
    writer.Bool(owed);
    writer.Key("Merged");
    writer.Bool(merged);
    writer.EndObject();
    Files::WriteAtomically(file, AsBytes({text.GetString(), text.GetSize()}));
}

}  // namespace keyfold
