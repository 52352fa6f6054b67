#include <stdexcept>

#include <QString>
#include <rapidjson/prettywriter.h>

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
            writer_.Key(name.data(), name.size());
            Put(member);
        });
        writer_.EndObject();
    }

    void Put(const EntryPtr& entry) { Put(*entry); }

private:
    Writer& writer_;
};

template <class T>
std::string WriteIndented(const T& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter writer(buffer);
    writer.SetIndent(' ', kIndent);
    ValueWriter(writer).Put(value);
    return {buffer.GetString(), buffer.GetSize()};
}

}  // namespace

std::string Write(const EntryStore& store) {
    std::size_t fields = 0;
    for (const EntryPtr& entry : store.entries)
        fields += entry->fields.size();
    if (store.entries.size() > kMostEntries || fields > kMostFields)
        throw std::length_error("the vault has too many entries or fields");
    return WriteIndented(store);
}

std::string Write(const EntryList& entries) {
    return WriteIndented(entries);
}

std::string Write(const AppDataStore& store) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer writer(buffer);
    ValueWriter(writer).Put(store);
    return {buffer.GetString(), buffer.GetSize()};
}

}  // namespace keyfold::VaultJson
