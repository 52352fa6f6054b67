#include <algorithm>
#include <charconv>
#include <functional>
#include <utility>
#include <variant>

#include <QByteArrayView>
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
using Place = std::variant<Skipped, bool*, int*, LockMode*, Timestamp*, AheadPlace, std::string*,
                           std::optional<std::string>*, Filler*, EntryField*, std::vector<EntryField>*,
                           Entry*, EntryList*, EntryStore*, AppRecord*, std::vector<AppRecord>*,
                           AppDataStore*, RemovedEntry*, std::vector<RemovedEntry>*>;

template <class... T>
bool IsOneOf(const Place& place) {
    return (std::holds_alternative<T*>(place) || ...) || std::holds_alternative<Skipped>(place);
}

bool IsRecord(const Place& place) {
    return IsOneOf<EntryField, Entry, EntryStore, AppRecord, AppDataStore, RemovedEntry>(place);
}

bool IsList(const Place& place) {
    return IsOneOf<Filler, std::vector<EntryField>, EntryList, std::vector<AppRecord>,
                   std::vector<RemovedEntry>>(place);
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
        if (const AheadPlace* ahead = std::get_if<AheadPlace>(&place_); time && ahead != nullptr) {
            ahead->Put(*time);
            return true;
        }
        return time && Assign<Timestamp>(place_, *time);
    }

    bool Key(const char* data, rapidjson::SizeType size, bool /*copy*/) {
        place_ = Skipped();
        const auto choose = [&](std::string_view name, auto&& member) {
            if (name != std::string_view(data, size))
                return;
            if constexpr (std::is_same_v<std::decay_t<decltype(member)>, AheadPlace>)
                place_ = member;
            else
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
        return entries->size() <= kMostEntries + EntryStore::kMostMarkers;
    }

    bool AddItem(std::vector<EntryField>* fields) {
        place_ = &fields->emplace_back();
        return ++field_count_ <= kMostFields;
    }

    bool AddItem(Filler* filler) {
        place_ = &filler->emplace_back();
        return filler->size() <= kMostFillerTexts;
    }

    bool AddItem(std::vector<RemovedEntry>* removed) {
        place_ = &removed->emplace_back();
        return removed->size() <= kMostEntries + EntryStore::kMostMarkers;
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

/// Checks UTF-8 that arrives in pieces, where a character may be split between two of them.
class Utf8Check {
public:
    /// False once anything so far was not UTF-8.
    bool Take(std::string_view piece) {
        if (!split_.empty()) {
            const std::size_t missing = SequenceLength(split_.front()) - split_.size();
            const std::size_t taken = std::min(missing, piece.size());
            split_.append(piece.substr(0, taken));
            piece.remove_prefix(taken);
            if (taken == missing) {
                valid_ = valid_ && QByteArrayView(split_).isValidUtf8();
                split_.clear();
            }
        }
        const std::size_t whole = piece.size() - UnfinishedTail(piece);
        valid_ = valid_ && QByteArrayView(piece.substr(0, whole)).isValidUtf8();
        split_.append(piece.substr(whole));
        return valid_;
    }

    /// Whether all of the text was UTF-8, its last character whole.
    [[nodiscard]] bool IsValid() const { return valid_ && split_.empty(); }

private:
    /// Of a sequence's first byte; 1 for a byte that cannot begin one, which the check then refuses.
    static std::size_t SequenceLength(char first) {
        const auto byte = static_cast<unsigned char>(first);
        return byte >= 0xF0 && byte < 0xF8   ? 4
               : byte >= 0xE0 && byte < 0xF0 ? 3
               : byte >= 0xC0 && byte < 0xE0 ? 2
                                             : 1;
    }

    /// How many bytes at the end begin a character that the piece does not finish.
    static std::size_t UnfinishedTail(std::string_view piece) {
        constexpr std::size_t kLongestSequence = 4;
        for (std::size_t back = 1; back <= std::min(kLongestSequence, piece.size()); ++back) {
            const auto byte = static_cast<unsigned char>(piece[piece.size() - back]);
            const bool continues = (byte & 0xC0) == 0x80;
            if (!continues)
                return SequenceLength(piece[piece.size() - back]) > back ? back : 0;
        }
        return 0;
    }

    std::string split_;
    bool valid_ = true;
};

/// A text in pieces as RapidJSON reads it, a character at a time and with a zero at its end. It checks the
/// encoding as the pieces come, which is several times as fast as the parser's own check.
class PieceStream {
public:
    using Ch = char;

    explicit PieceStream(const TextPieces& pieces) : pieces_(pieces) { Refill(); }

    // The position is at the end of a piece only at the end of the text.
    [[nodiscard]] Ch Peek() const { return position_ != end_ ? *position_ : '\0'; }
    Ch Take() {
        if (position_ == end_)
            return '\0';
        const Ch character = *position_++;
        if (position_ == end_) [[unlikely]]
            Refill();
        return character;
    }
    [[nodiscard]] std::size_t Tell() const { return before_ + (position_ - begin_); }

    /// Whether the parser has read all of the text, and it was UTF-8. A zero inside the text also ends the
    /// parse, short of the end.
    [[nodiscard]] bool IsReadToItsEnd() const { return position_ == end_ && utf8_.IsValid(); }

    // Unused by a reader.
    static Ch* PutBegin() { return nullptr; }
    static void Put(Ch /*character*/) {}
    static void Flush() {}
    static std::size_t PutEnd(Ch* /*begin*/) { return 0; }

private:
    [[gnu::noinline, gnu::cold]] void Refill() {
        before_ += end_ - begin_;
        begin_ = end_;
        const std::string_view piece = pieces_();
        // An empty piece ends the text, and so does one that is not UTF-8.
        if (piece.empty() || !utf8_.Take(piece))
            return;
        begin_ = position_ = piece.data();
        end_ = piece.data() + piece.size();
    }

    const TextPieces& pieces_;
    Utf8Check utf8_;
    const char* begin_ = nullptr;
    const char* position_ = nullptr;
    const char* end_ = nullptr;
    std::size_t before_ = 0;
};

template <class Store>
std::optional<Store> Read(const TextPieces& json) {
    // Numbers arrive as text, because RapidJSON's conversion overflows on extreme exponents.
    constexpr unsigned kFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
    Store store;
    StoreFiller filler(&store);
    PieceStream stream(json);
    if (rapidjson::Reader().Parse<kFlags>(stream, filler).IsError() || !stream.IsReadToItsEnd())
        return std::nullopt;
    return store;
}

std::optional<EntryStore> SeparateMarkers(std::optional<EntryStore> store) {
    if (!store)
        return store;
    const auto markers = std::ranges::stable_partition(store->entries, std::not_fn(&Entry::IsMarker));
    store->markers.assign(markers.begin(), markers.end());
    store->entries.erase(markers.begin(), markers.end());
    if (store->entries.size() > kMostEntries || store->markers.size() > EntryStore::kMostMarkers)
        return std::nullopt;
    return store;
}

template <class Store>
std::optional<Store> Read(std::string_view json) {
    return Read<Store>([json]() mutable { return std::exchange(json, {}); });
}

}  // namespace

std::optional<EntryStore> ReadEntryStore(std::string_view json) {
    return SeparateMarkers(Read<EntryStore>(json));
}

std::optional<EntryStore> ReadEntryStore(const TextPieces& json) {
    return SeparateMarkers(Read<EntryStore>(json));
}

std::optional<AppDataStore> ReadAppDataStore(std::string_view json) {
    return Read<AppDataStore>(json);
}

std::optional<std::vector<RemovedEntry>> ReadRemovedEntries(std::string_view json) {
    return Read<std::vector<RemovedEntry>>(json);
}

}  // namespace keyfold::VaultJson
