#include "platform/json.h"

namespace keyfold::Json {

std::optional<Document> Parse(std::string_view text) {
    Document document;
    if (document.Parse<kParseFlags>(text.data(), text.size()).HasParseError())
        return std::nullopt;
    return document;
}

const Value* Find(const Value& object, std::string_view name) {
    if (!object.IsObject())
        return nullptr;
    const auto member = object.FindMember(Value(rapidjson::StringRef(name.data(), name.size())));
    return member == object.MemberEnd() ? nullptr : &member->value;
}

std::optional<std::string> FindString(const Value& object, std::string_view name) {
    const Value* member = Find(object, name);
    if (member == nullptr || !member->IsString())
        return std::nullopt;
    return std::string(TextOf(*member));
}

}  // namespace keyfold::Json
