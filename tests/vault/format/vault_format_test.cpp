#include "vault/format/vault_format.h"

#include <gmock/gmock.h>

#include "platform/json.h"
#include "sealing/compression_util.h"
#include "tests/sealing/test_tables.h"
#include "tests/support/fixtures.h"
#include "tests/vault/sample_entries.h"
#include "vault/format/payload.h"
#include "vault/format/vault_json.h"
#include "vault/remote/vault_names.h"

namespace keyfold {
namespace {

using namespace std::string_literals;
using namespace VaultFormat;

constexpr std::string_view kOneRecord = R"({"Records":[{}]})";

Bytes Checksummed(Bytes container) {
    AppendChecksum(container);
    return container;
}

Bytes PayloadOf(std::string_view entries_json, std::string_view settings_json, std::string_view gap = "") {
    Bytes payload = FormatString(entries_json);
    const Bytes settings = FormatString(settings_json);
    const std::size_t s = payload.size();
    const std::size_t r = settings.size();
    Append(payload, settings);
    Append(payload, AsBytes(gap));
    for (const std::size_t byte : {r, s >> 16, s, s >> 8, s >> 24, r >> 8})
        payload.push_back(byte);
    return payload;
}

class VaultFormatTest : public testing::Test {
protected:
    Bytes Sealed(ByteView content) { return Checksummed(sealer.Seal(content).value()); }
    Bytes Wrapped(ByteView payload) { return Sealed(CompressionUtil::Compress(payload)); }

    VaultStores RoundTrip(VaultStores stores) {
        return Load(BuildSaveBlob(std::move(stores), sealer).blob, sealer).stores.value();
    }

    TestSealedBlob sealer;
};

TEST_F(VaultFormatTest, KnownFilesLoadToTheKnownEntriesAndRecord) {
    const Json::Document vectors = Json::Parse(AsText(ReadFixture("vectors.json"))).value();
    // Null and the empty text are one and the same here.
    const auto expect_members = [](const Json::Value& written, const Json::Value& known) {
        ASSERT_EQ(written.MemberCount(), known.MemberCount());
        auto mine = written.MemberBegin();
        for (const auto& theirs : known.GetObject()) {
            EXPECT_EQ(Json::TextOf(mine->name), Json::TextOf(theirs.name));
            EXPECT_TRUE(mine->value == theirs.value || (theirs.value.IsNull() && mine->value == ""))
                << Json::TextOf(theirs.name);
            ++mine;
        }
    };

    for (const char* file : {"sealedFile", "legacyFile"}) {
        SCOPED_TRACE(file);
        const VaultLoadResult loaded = Load(VectorBytes("vault", file), sealer);
        ASSERT_EQ(loaded.status, VaultStatus::Ok);

        const Json::Document entries = Json::Parse(VaultJson::Write(loaded.stores->entries.entries)).value();
        ASSERT_EQ(entries.Size(), vectors["vault"]["entries"].Size());
        for (unsigned i = 0; i < entries.Size(); ++i)
            expect_members(entries[i], vectors["vault"]["entries"][i]);
        const Json::Document settings = Json::Parse(VaultJson::Write(loaded.stores->settings)).value();
        expect_members(settings["Records"][0], vectors["vault"]["record"]);

        EXPECT_EQ(loaded.stores->entries.entries[1]->title, "さくら銀行");
        EXPECT_EQ(loaded.stores->settings.Current().app_password, "correct horse 9!");
        EXPECT_EQ(VaultNames::GetDataFileName(&loaded.stores->settings.Current()),
                  VectorText("vault", "remoteName"));
    }
}

TEST_F(VaultFormatTest, PayloadIsLaidOutAsOtherReadersExpect) {
    EXPECT_EQ(FormatString(VectorText("stringRecord", "text")), VectorBytes("stringRecord", "bytes"));

    VaultStores stores = VaultStores::Empty();
    stores.entries.entries = SampleEntries(300);
    const std::string entries = VaultJson::Write(stores.entries);
    const std::string settings = VaultJson::Write(stores.settings);

    EXPECT_EQ(SerializeStores(stores), PayloadOf(entries, settings));
    EXPECT_THAT(entries, testing::StartsWith("{\n  \"LeadingFiller\": [],\n  \"Entries\": [\n"));
    EXPECT_THAT(settings, testing::StartsWith(R"({"LeadingFiller":[],"Records":[{"LockMode":0,)"));
}

TEST_F(VaultFormatTest, EveryMemberSurvives) {
    VaultStores stores = VaultStores::Empty();
    stores.entries.entries = SampleEntries(3);
    stores.entries.entries.push_back(DeepCopy(Entry{.title = "\"\\/\r\n\t\x01\0 😀\uFFFF"s, .fields = {{}}}));
    stores.entries.entries.push_back(DeepCopy(Entry{.modified = kMaxTimestamp}));
    for (const AheadTimes& ahead :
         {AheadTimes{.taken_from = kMaxTimestamp}, AheadTimes{.follows = kMaxTimestamp},
          AheadTimes{.taken_from = Timestamp(Ticks(2)), .follows = Timestamp(Ticks(1))}})
        stores.entries.entries.push_back(
            DeepCopy(Entry{.id = "ahead", .title = "ahead", .ahead = AheadSlot(ahead)}));
    stores.settings.Current() = {LockMode::External,
                                 "",
                                 "name",
                                 true,
                                 false,
                                 true,
                                 false,
                                 -3,
                                 6,
                                 {"a", "b"},
                                 {"c", "d"},
                                 {"e", "f"},
                                 "g",
                                 "h",
                                 "i",
                                 Timestamp(Ticks(1)),
                                 "id"};

    const VaultStores loaded = RoundTrip(stores);

    EXPECT_EQ(ValuesOf(loaded.entries.entries), ValuesOf(stores.entries.entries));
    EXPECT_EQ(loaded.settings.records, stores.settings.records);
    EXPECT_EQ(RoundTrip(VaultStores::Empty()).settings.Current().app_password, std::nullopt);
    EXPECT_NE(RoundTrip(loaded).entries.leading_filler, loaded.entries.leading_filler);
    EXPECT_NE(RoundTrip(loaded).settings.trailing_filler, loaded.settings.trailing_filler);
}

TEST_F(VaultFormatTest, APayloadPackedWhileItIsWrittenUnpacksToTheWholeOne) {
    for (const int count : {0, 1, 400}) {
        const VaultStores stores{VaultStores::Empty().settings, {.entries = SampleEntries(count)}};
        EXPECT_EQ(CompressionUtil::Decompress(CompressStores(stores)), SerializeStores(stores)) << count;
    }
}

TEST_F(VaultFormatTest, APayloadInPiecesOfAnySizeReadsAsAWholeOne) {
    EntryList entries = SampleEntries(20);
    entries.push_back(DeepCopy(Entry{.title = "銀行 \U0001F511", .memo = "line\n\"quoted\" \\ \u00e9"}));
    const VaultStores stores{VaultStores::Empty().settings, {.entries = entries}};
    const Bytes whole = SerializeStores(stores);
    const Bytes cut(whole.begin(), whole.end() - 1);
    const Bytes split_character = PayloadOf("{\"Entries\":[{\"Title\":\"\xE9\x8A\"}]}", kOneRecord);

    for (const std::size_t size : {1, 2, 3, 7, 4096}) {
        const auto in_pieces = [size](ByteView payload) {
            return DeserializeStores([payload, size]() mutable {
                const ByteView piece = payload.first(std::min(size, payload.size()));
                payload = payload.subspan(piece.size());
                return piece;
            });
        };
        const std::optional<VaultStores> read = in_pieces(whole);
        ASSERT_TRUE(read) << size;
        EXPECT_EQ(ValuesOf(read->entries.entries), ValuesOf(entries)) << size;
        EXPECT_FALSE(in_pieces(cut)) << size;
        EXPECT_FALSE(in_pieces(split_character)) << size;
    }
}

TEST_F(VaultFormatTest, BrokenTextCannotMakeAVaultThatDoesNotLoad) {
    VaultStores stores = VaultStores::Empty();
    stores.entries.entries = {
        DeepCopy(Entry{.title = "a\xFFz", .url = "cut \xE9\x8A", .memo = "\xED\xB0\x80"})};
    EXPECT_EQ(RoundTrip(stores).entries.entries[0]->title, "a\uFFFDz");
}

TEST_F(VaultFormatTest, BuildNamesTheStageThatFailed) {
    VaultStores oversized = VaultStores::Empty();
    oversized.settings.Current().name.resize(0xFFFF, 'x');
    EXPECT_EQ(BuildSaveBlob(oversized, sealer).status, VaultStatus::SerializeFailed);
    EXPECT_EQ(BuildSaveBlob(VaultStores(), sealer).status, VaultStatus::SerializeFailed);

    // A sealer seals from the moment it exists, so a fresh one cannot fail that stage.
    SealedBlob fresh(TestTables());
    EXPECT_EQ(BuildSaveBlob(VaultStores::Empty(), fresh).status, VaultStatus::Ok);
}

TEST_F(VaultFormatTest, LoadNamesTheStageThatFailed) {
    const Bytes payload = PayloadOf("{}", kOneRecord);
    Bytes wrong_checksum = Wrapped(payload);
    wrong_checksum.back() ^= 2;
    Bytes announces_too_much = payload;
    ++announces_too_much.back();
    Bytes not_a_string = payload;
    ++not_a_string[17];
    // The text inside a damaged member is garbled too; the damage is what the failure names.
    Bytes damaged_further_on = CompressionUtil::Compress(not_a_string);
    damaged_further_on[damaged_further_on.size() - 5] ^= 1;

    const std::vector<std::tuple<const char*, Bytes, VaultStatus>> cases = {
        {"whole", Wrapped(payload), VaultStatus::Ok},
        {"a gap before the trailer", Wrapped(PayloadOf("{}", kOneRecord, "gap")), VaultStatus::Ok},
        {"empty", {}, VaultStatus::ChecksumMismatch},
        {"wrong checksum", wrong_checksum, VaultStatus::ChecksumMismatch},
        {"only a checksum", {0}, VaultStatus::ContainerUnreadable},
        {"only the magic", Checksummed(TestTables().magic), VaultStatus::ContainerUnreadable},
        {"legacy key too long", Checksummed({1, 2, 3}), VaultStatus::ContainerUnreadable},
        {"not gzip", Sealed(payload), VaultStatus::DecompressFailed},
        {"damaged further on", Sealed(damaged_further_on), VaultStatus::DecompressFailed},
        {"no trailer", Wrapped(AsBytes("12345")), VaultStatus::PayloadUnreadable},
        {"announces too much", Wrapped(announces_too_much), VaultStatus::PayloadUnreadable},
        {"not a string", Wrapped(not_a_string), VaultStatus::PayloadUnreadable},
    };
    for (const auto& [name, blob, status] : cases) {
        const VaultLoadResult loaded = Load(blob, sealer);
        EXPECT_EQ(loaded.status, status) << name;
        EXPECT_EQ(loaded.stores.has_value(), status == VaultStatus::Ok) << name;
    }
    EXPECT_EQ(Load(std::nullopt, sealer).status, VaultStatus::NoData);
}

TEST(VaultJsonTest, UnknownMembersAreSkippedAndMissingOnesGetTheirDefault) {
    const auto store = VaultJson::ReadEntryStore(R"({
        "Later": {"Entries": [{"Title": "not this"}, null, 0.000000000000000001e-2147483639], "Id": true},
        "Entries": [{"Tags": [["Title"]], "Title": "this", "Url": null, "Fields": null, "Modified": null}]})");
    ASSERT_TRUE(store);
    EXPECT_THAT(ValuesOf(store->entries), testing::ElementsAre(Entry{.title = "this"}));
}

TEST(VaultJsonTest, MalformedAndHostileTextsAreRefused) {
    std::string flood = R"({"LeadingFiller":["")";
    for (int i = 0; i < 100'000; ++i)
        flood += R"(,"")";

    for (const std::string& entries :
         {""s, "null"s, "[]"s, "7"s, "{"s, "{}x"s, "{}\0x"s, R"({"Entries":{}})"s, R"({"Entries":[null]})"s,
          R"({"Entries":[{"Title":7}]})"s, R"({"Entries":[{"Title":["a"]}]})"s,
          R"({"Entries":[{"Modified":"soon"}]})"s, "{\"Entries\":[{\"Title\":\"\xFF\"}]}"s,
          "{\"a\":" + std::string(100'000, '[') + std::string(100'000, ']') + "}", flood + "]}"})
        EXPECT_FALSE(DeserializeStores(PayloadOf(entries, kOneRecord))) << entries.substr(0, 50);

    for (const char* settings :
         {"null", "{}", R"({"Records":[]})", R"({"Records":[{"LockMode":"1"}]})",
          R"({"Records":[{"LockMode":1e99}]})", R"({"Records":[{"SyncProviderA":1}]})"})
        EXPECT_FALSE(DeserializeStores(PayloadOf("{}", settings))) << settings;
}

}  // namespace
}  // namespace keyfold
