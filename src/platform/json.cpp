#include "platform/json.h"

#include <charconv>

namespace keyfold::Json {
namespace {

template <class Number>
bool Convert(std::string_view text, Number& number) {
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    return error == std::errc() && end == text.end();
}

/// Passes the parser's events on to a document but converts the numbers itself, because RapidJSON 1.1 reads
/// outside its table of powers when an exponent is extreme.
class DocumentBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, DocumentBuilder> {
public:
    using Size = rapidjson::SizeType;

    explicit DocumentBuilder(Document& document) : document_(document) {}

    bool Null() { return document_.Null(); }
    bool Bool(bool value) { return document_.Bool(value); }
    bool String(const char* text, Size size, bool copy) { return document_.String(text, size, copy); }
    bool StartObject() { return document_.StartObject(); }
    bool EndObject(Size members) { return document_.EndObject(members); }
    bool StartArray() { return document_.StartArray(); }
    bool EndArray(Size items) { return document_.EndArray(items); }

    bool RawNumber(const char* digits, Size size, bool /*copy*/) {
        if (std::int64_t whole = 0; Convert({digits, size}, whole))
            return document_.Int64(whole);
        double real = 0;
        return Convert({digits, size}, real) && document_.Double(real);
    }

private:
    Document& document_;
};

}  // namespace

std::optional<Document> Parse(std::string_view text, std::size_t* fault_offset) {
    constexpr unsigned kFlags = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag |
                                rapidjson::kParseNumbersAsStringsFlag;
    rapidjson::ParseResult result;
    auto parse = [&](Document& target) {
        rapidjson::MemoryStream bytes(text.data(), text.size());
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(bytes);
        DocumentBuilder builder(target);
        result = rapidjson::Reader().Parse<kFlags>(stream, builder);
        return !result.IsError();
    };
    Document document;
    document.Populate(parse);
    if (!result.IsError())
        return document;
    if (fault_offset != nullptr)
        *fault_offset = result.Offset();
    return std::nullopt;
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
