#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

/// RapidJSON as Keyfold uses it: UTF-8 is validated, and no depth of nesting can exhaust the stack.
namespace keyfold::Json {

using Document = rapidjson::Document;
using Value = rapidjson::Value;

/// The document, or nothing when `text` is not JSON. `fault_offset`, if given, then tells where it went
/// wrong.
[[nodiscard]] std::optional<Document> Parse(std::string_view text, std::size_t* fault_offset = nullptr);

/// The member, or null when `object` is no object or lacks it.
[[nodiscard]] const Value* Find(const Value& object, std::string_view name);

/// The member's text, or nothing when it is missing or no string.
[[nodiscard]] std::optional<std::string> FindString(const Value& object, std::string_view name);

/// The text of a string value.
[[nodiscard]] inline std::string_view TextOf(const Value& string) {
    return {string.GetString(), string.GetStringLength()};
}

}  // namespace keyfold::Json
