#include "config/json_file.h"

#include <algorithm>

#include <rapidjson/prettywriter.h>

#include "platform/files.h"

namespace keyfold::JsonFile {

namespace fs = std::filesystem;

std::optional<std::string> Read(const fs::path& file, std::size_t most_bytes) {
    try {
        // A link that leads nowhere is a file that cannot be read, not one that was never made.
        if (!fs::exists(fs::symlink_status(file)))
            return std::nullopt;
        return std::string(AsText(Files::Read(file, most_bytes)));
    } catch (const fs::filesystem_error& error) {
        if (error.code() == std::errc::file_too_large)
            throw ConfigError(file,
                              {"is damaged: it holds more than {0} bytes", {std::to_string(most_bytes)}},
                              "Restore the file from your backup, or correct it");
        throw ConfigError(file, {"cannot be read ({0})", {error.code().message()}},
                          "Make it a file that you can read");
    }
}

Json::Document Parse(const fs::path& file, std::string_view text, const ConfigText& remedy) {
    std::size_t fault_offset = 0;
    std::optional<Json::Document> document = Json::Parse(text, &fault_offset);
    if (!document) {
        const auto line = 1 + std::ranges::count(text.substr(0, fault_offset), '\n');
        throw ConfigError(file, {"line {0} is not valid JSON in UTF-8", {std::to_string(line)}}, remedy);
    }
    if (!document->IsObject())
        throw ConfigError(file, "does not hold a JSON object", remedy);
    return std::move(*document);
}

void Write(const fs::path& file, std::string_view text, IfPresent if_present) {
    try {
        Files::CreateFolder(file.parent_path());
        if (if_present == IfPresent::Replace)
            Files::WriteAtomically(file, AsBytes(text));
        else
            Files::CreateAtomically(file, AsBytes(text));
    } catch (const fs::filesystem_error& error) {
        throw ConfigError(file, {"cannot be written ({0})", {error.code().message()}},
                          "Check the folder's permissions and the free space");
    }
}

Section::Section(fs::path file, const Json::Value& object, ConfigText remedy)
    : file_(std::move(file)), object_(&object), remedy_(std::move(remedy)) {}

const Json::Value* Section::Find(std::string_view name) const {
    const Json::Value* member = Json::Find(*object_, name);
    return member == nullptr || member->IsNull() ? nullptr : member;
}

std::optional<Section> Section::Child(std::string_view name, ConfigText remedy) const {
    const Json::Value* member = Find(name);
    if (member == nullptr)
        return std::nullopt;
    if (!member->IsObject())
        Refuse(name, "must be an object");
    Section child(file_, *member, std::move(remedy));
    child.prefix_ = prefix_ + std::string(name) + '.';
    return child;
}

std::string Section::OptionalText(std::string_view name) const {
    const Json::Value* member = Find(name);
    if (member == nullptr)
        return {};
    if (!member->IsString())
        Refuse(name, "must be a text");
    return std::string(Json::TextOf(*member));
}

std::string Section::RequiredText(std::string_view name) const {
    std::string text = OptionalText(name);
    if (text.empty())
        Refuse(name, "is missing");
    return text;
}

void Section::Refuse(std::string_view name, const ConfigText& problem) const {
    throw ConfigError(file_, prefix_ + std::string(name), problem, remedy_);
}

void Editor::SetText(Path path, std::string_view text) {
    Reach(path).SetString(text.data(), text.size(), document_.GetAllocator());
}

void Editor::SetNumbers(Path path, std::span<const std::uint16_t> numbers) {
    Json::Value& list = Reach(path).SetArray();
    for (const int number : numbers)
        list.PushBack(number, document_.GetAllocator());
}

std::string Editor::Format() const {
    constexpr unsigned kIndent = 2;
    rapidjson::StringBuffer text;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(text);
    writer.SetIndent(' ', kIndent);
    document_.Accept(writer);
    return std::string(text.GetString()) + '\n';
}

Json::Value& Editor::Reach(Path path) {
    Json::Value* value = &document_;
    for (const std::string_view name : path) {
        if (!value->IsObject())
            value->SetObject();
        const Json::Value key(rapidjson::StringRef(name.data(), name.size()));
        if (!value->HasMember(key)) {
            auto& allocator = document_.GetAllocator();
            value->AddMember(Json::Value(name.data(), name.size(), allocator), Json::Value(), allocator);
        }
        value = &(*value)[key];
    }
    return *value;
}

}  // namespace keyfold::JsonFile
