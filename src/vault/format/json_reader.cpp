#include <charconv>
#include <variant>

#include <QByteArrayView>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include "vault/format/json_members.h"
#include "vault/format/vault_json.h"

namespace keyfold::VaultJson {
namespace {

constexpr std::size_t kDeepestNesting = 64;
constexpr std::size_t kMostFillerTexts = 1'000;

/// Stands for a value that nobody wants, and for all inside it.
struct Skipped {};

/// Where a JSON value is to go.
using Place =
    std::variant<Skipped, bool*, int*, LockMode*, Timestamp*, std::string*, std::optional<std::string>*,
                 Filler*, EntryField*, std::vector<EntryField>*, Entry*, EntryList*, EntryStore*, AppRecord*,
                 std::vector<AppRecord>*, AppDataStore*>;

template <class... T>
bool IsOneOf(const Place& place) {
    return (std::holds_alternative<T*>(place) || ...) || std::holds_alternative<Skipped>(place);
}

bool IsRecord(const Place& place) {
    return IsOneOf<EntryField, Entry, EntryStore, AppRecord, AppDataStore>(place);
}

bool IsList(const Place& place) {
    return IsOneOf<Filler, std::vector<EntryField>, EntryList, std::vector<AppRecord>>(place);
}

/// Stores `value` if the place is one for a `T`.
template <class T, class Value>
bool Assign(const Place& place, Value value) {
    T* const* target = std::get_if<T*>(&place);
    if (target != nullptr)
        **target = static_cast<T>(value);
    return target != nullptr;
}

/// Fills the records straight from the parser's events, with no document in between.
/// An event that returns false ends the parse.
class StoreFiller : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, StoreFiller> {
public:
    explicit StoreFiller(Place root) : place_(root) {}

    bool Null() { return !open_.empty() && Advance() && (IsSkipped() || !IsRecord(place_)); }

    bool Bool(bool value) { return Advance() && (Assign<bool>(place_, value) || IsSkipped()); }

    bool RawNumber(const char* digits, rapidjson::SizeType size, bool /*copy*/) {
        int number = 0;
        const auto [end, error] = std::from_chars(digits, digits + size, number);
        const bool is_int = error == std::errc() && end == digits + size;
        return Advance() &&
               (IsSkipped() || (is_int && (Assign<int>(place_, number) || Assign<LockMode>(place_, number))));
    }

    bool String(const char* data, rapidjson::SizeType size, bool /*copy*/) {
        const std::string_view text(data, size);
        if (!Advance())
            return false;
        if (Assign<std::string>(place_, text) || Assign<std::optional<std::string>>(place_, text) ||
            IsSkipped())
            return true;
        const std::optional<Timestamp> time = ParseTimestamp(text);
        return time && Assign<Timestamp>(place_, *time);
    }

    bool Key(const char* data, rapidjson::SizeType size, bool /*copy*/) {
        place_ = Skipped();
        const auto choose = [&](std::string_view name, auto& member) {
            if (name == std::string_view(data, size))
                place_ = &member;
        };
        const auto search = [&](auto record) {
            if constexpr (requires { VisitMembers(*record, choose); })
                VisitMembers(*record, choose);
        };
        std::visit(search, open_.back());
        return true;
    }

    bool StartObject() { return Advance() && IsRecord(place_) && Open(); }
    bool StartArray() { return Advance() && IsList(place_) && Open(); }
    bool EndObject(rapidjson::SizeType /*count*/) { return Close(); }
    bool EndArray(rapidjson::SizeType /*count*/) { return Close(); }

private:
    [[nodiscard]] bool IsSkipped() const { return std::holds_alternative<Skipped>(place_); }

    /// Inside a list, adds an item for the value that has just begun. False when the list may not grow.
    bool Advance() {
        return open_.empty() || std::visit([&](auto list) { return AddItem(list); }, open_.back());
    }

    bool AddItem(EntryList* entries) {
        place_ = entries->emplace_back(std::make_shared<Entry>()).get();
        return entries->size() <= kMostEntries;
    }

    bool AddItem(std::vector<EntryField>* fields) {
        place_ = &fields->emplace_back();
        return ++field_count_ <= kMostFields;
    }

    bool AddItem(Filler* filler) {
        place_ = &filler->emplace_back();
        return filler->size() <= kMostFillerTexts;
    }

    bool AddItem(std::vector<AppRecord>* records) {
        place_ = &records->emplace_back();
        return true;
    }

    static bool AddItem(auto /*not_a_list*/) { return true; }

    bool Open() {
        open_.push_back(place_);
        return open_.size() <= kDeepestNesting;
    }

    bool Close() {
        place_ = open_.back();
        open_.pop_back();
        return true;
    }

    /// The objects and arrays that have begun and not yet ended.
    std::vector<Place> open_;
    Place place_;
    std::size_t field_count_ = 0;
};

template <class Store>
std::optional<Store> Read(std::string_view json) {
    // Numbers arrive as text, because RapidJSON's conversion overflows on extreme exponents. The encoding is
    // checked beforehand, which is several times as fast as the parser's own check.
    constexpr unsigned kFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
    if (!QByteArrayView(json).isValidUtf8())
        return std::nullopt;

    Store store;
    StoreFiller filler(&store);
    rapidjson::MemoryStream stream(json.data(), json.size());
    if (rapidjson::Reader().Parse<kFlags>(stream, filler).IsError() || stream.Tell() != json.size())
        return std::nullopt;
    return store;
}

}  // namespace

std::optional<EntryStore> ReadEntryStore(std::string_view json) {
    return Read<EntryStore>(json);
}

std::optional<AppDataStore> ReadAppDataStore(std::string_view json) {
    return Read<AppDataStore>(json);
}

}  // namespace keyfold::VaultJson
