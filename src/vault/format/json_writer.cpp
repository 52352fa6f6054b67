#include <functional>
#include <stdexcept>

#include <QString>
#include <rapidjson/prettywriter.h>

#include "platform/large_buffer.h"
#include "vault/format/json_members.h"
#include "vault/format/vault_json.h"

namespace keyfold::VaultJson {
namespace {

constexpr unsigned kIndent = 2;

/// Writes any stored value through one of RapidJSON's writers.
template <class Writer>
class ValueWriter {
public:
    explicit ValueWriter(Writer& writer) : writer_(writer) {}

    void Put(bool value) { writer_.Bool(value); }
    void Put(int value) { writer_.Int(value); }
    void Put(LockMode value) { writer_.Int(static_cast<int>(value)); }
    void Put(Timestamp value) { Put(FormatTimestamp(value)); }

    void Put(const std::string& text) {
        if (QByteArrayView(text).isValidUtf8())
            writer_.String(text.data(), text.size());
        else
            Put(QString::fromStdString(text).toStdString());
    }

    void Put(const std::optional<std::string>& text) {
        if (text)
            Put(*text);
        else
            writer_.Null();
    }

    template <class T>
    void Put(const std::vector<T>& list) {
        writer_.StartArray();
        for (const T& item : list)
            Put(item);
        writer_.EndArray();
    }

    template <class T>
    void Put(const T& record) {
        writer_.StartObject();
        VisitMembers(record, [this](std::string_view name, const auto& member) {
            // Few entries have these, and a vault without them reads as it always did.
            if constexpr (std::is_same_v<std::decay_t<decltype(member)>, std::optional<Timestamp>>) {
                if (member) {
                    writer_.Key(name.data(), name.size());
                    Put(*member);
                }
            } else {
                writer_.Key(name.data(), name.size());
                Put(member);
            }
        });
        writer_.EndObject();
    }

    void Put(const EntryPtr& entry) { Put(*entry); }

    void Put(const EntryStore& store) {
        writer_.StartObject();
        VisitMembers(store, [&](std::string_view name, const auto& member) {
            writer_.Key(name.data(), name.size());
            if constexpr (std::is_same_v<std::decay_t<decltype(member)>, EntryList>) {
                writer_.StartArray();
                for (const EntryList* list : {&store.entries, &store.markers}) {
                    for (const EntryPtr& entry : *list)
                        Put(*entry);
                }
                writer_.EndArray();
            } else {
                Put(member);
            }
        });
        writer_.EndObject();
    }

private:
    Writer& writer_;
};

/// An output stream for RapidJSON.
struct TextStream {
    using Ch = char;
    std::string text;

    void Put(char character) { text += character; }
    void Flush() {}
};

/// An output stream for RapidJSON that hands its text on in pieces.
class PieceOutput {
public:
    using Ch = char;

    explicit PieceOutput(const TextSink& sink) : sink_(sink) { text_.reserve(kPieceSize); }

    void Put(char character) {
        text_ += character;
        if (text_.size() == kPieceSize) [[unlikely]]
            Flush();
    }
    void Flush() {
        if (!text_.empty())
            sink_(text_);
        text_.clear();
    }

private:
    static constexpr std::size_t kPieceSize = 64 << 10;

    const TextSink& sink_;
    std::string text_;
};

constexpr std::size_t kPerEntry = 256;
constexpr std::size_t kPerField = 80;

std::size_t SizeOf(const Entry& entry) {
    std::size_t size = kPerEntry + entry.id.size() + entry.title.size() + entry.user_name.size() +
                       entry.url.size() + entry.extra_text.size() + entry.memo.size();
    for (const EntryField& field : entry.fields)
        size += kPerField + field.label.size() + field.value.size();
    return size;
}

/// A little more than the JSON will take. A text of megabytes that grew step by step would be copied again
/// and again, and leave the memory of each step behind.
template <class List, class Projection>
std::size_t EstimateSize(const List& list, Projection entry_of) {
    constexpr std::size_t kBesides = 1024;
    std::size_t size = kBesides;
    for (const auto& item : list)
        size += SizeOf(std::invoke(entry_of, item));
    return size + size / 8;
}

std::size_t EstimateSize(const EntryList& entries) {
    return EstimateSize(entries, [](const EntryPtr& entry) -> const Entry& { return *entry; });
}

template <class Stream, class T>
void PutIndented(Stream& stream, const T& value) {
    rapidjson::PrettyWriter writer(stream);
    writer.SetIndent(' ', kIndent);
    ValueWriter(writer).Put(value);
}

template <class T>
std::string WriteIndented(const T& value, std::size_t expected_size) {
    TextStream stream;
    ReserveLarge(stream.text, expected_size);
    PutIndented(stream, value);
    return std::move(stream.text);
}

void CheckLimits(const EntryStore& store) {
    std::size_t fields = 0;
    for (const EntryPtr& entry : store.entries)
        fields += entry->fields.size();
    if (store.entries.size() > kMostEntries || store.markers.size() > EntryStore::kMostMarkers ||
        fields > kMostFields)
        throw std::length_error("the vault has too many entries or fields");
}

}  // namespace

std::string Write(const EntryStore& store) {
    CheckLimits(store);
    return WriteIndented(store, EstimateSize(store.entries) + EstimateSize(store.markers));
}

void Write(const EntryStore& store, const TextSink& sink) {
    CheckLimits(store);
    PieceOutput stream(sink);
    PutIndented(stream, store);
    stream.Flush();
}

std::string Write(const EntryList& entries) {
    return WriteIndented(entries, EstimateSize(entries));
}

std::string Write(const std::vector<RemovedEntry>& removed) {
    return WriteIndented(removed, EstimateSize(removed, &RemovedEntry::entry));
}

std::string Write(const AppDataStore& store) {
    TextStream stream;
    rapidjson::Writer writer(stream);
    ValueWriter(writer).Put(store);
    return std::move(stream.text);
}

}  // namespace keyfold::VaultJson
