#include "vault/entry_store.h"

#include <gmock/gmock.h>

#include "tests/vault/sample_entries.h"
#include "vault/entry_pack.h"

namespace keyfold {
namespace {

using Titles = std::vector<std::string>;

EntryStore StoreOf(std::initializer_list<Entry> entries) {
    EntryStore store;
    for (const Entry& entry : entries)
        store.entries.push_back(DeepCopy(entry));
    return store;
}

TEST(EntryStoreTest, SearchLooksAtFourTextsWhateverTheirCase) {
    const EntryStore store = StoreOf({
        {.title = "Bank", .user_name = "Anna", .fields = {{"label", "secret"}}, .memo = "note"},
        {.title = "さくら銀行", .url = "https://BANK.example"},
        {.title = "ÉCOLE", .extra_text = "Пароль"},
        {.title = "cafe\u0301"},
    });
    const std::vector<std::pair<std::string, Titles>> cases = {
        {" \t", TitlesOf(store.entries)},
        {" bAnK ", {"Bank", "さくら銀行"}},
        {"anna", {"Bank"}},
        {"　銀行　", {"さくら銀行"}},
        {"école", {"ÉCOLE"}},
        {"e\u0301co", {"ÉCOLE"}},
        {"пАРОЛЬ", {"ÉCOLE"}},
        {"CAFÉ", {"cafe\u0301"}},
        {"bankanna", {}},
        {"secret", {}},
        {"note", {}},
    };
    for (const auto& [query, titles] : cases)
        EXPECT_EQ(TitlesOf(store.Search(query)), titles) << query;
    EXPECT_EQ(store.Search("anna").at(0), store.entries[0]);
}

TEST(EntryStoreTest, SortsAsAPersonWouldByTitleAndUserName) {
    EntryStore store = StoreOf({{.title = "Zoo"},
                                {.title = "カ"},
                                {.title = "き"},
                                {.title = "b", .user_name = "z"},
                                {.title = "Écho"},
                                {.title = "Bee"},
                                {.title = "apple"},
                                {}});
    store.SortByTitle();

    EXPECT_EQ(TitlesOf(store.entries), (Titles{"", "apple", "Bee", "b", "Écho", "Zoo", "カ", "き"}));
    for (std::size_t i = 1; i < store.entries.size(); ++i)
        EXPECT_LT(EntryStore::CompareEntries(*store.entries[i - 1], *store.entries[i]), 0) << i;
    EXPECT_EQ(EntryStore::CompareEntries({.title = "ab"}, {.title = "a", .user_name = "b"}), 0);
}

TEST(EntryStoreTest, FillersAreAFewShortPiecesOfGuids) {
    using namespace testing;
    EntryStore store;
    for (int i = 0; i < 100; ++i) {
        store.RefreshNoise();
        for (const Filler& filler : {store.leading_filler, store.trailing_filler})
            ASSERT_THAT(filler, AllOf(SizeIs(AllOf(Ge(1), Le(7))), Each(MatchesRegex("[0-9a-f-]{10,19}"))));
    }
}

TEST(EntryTest, EqualityIsAboutContentAlone) {
    const Entry entry = *SampleEntries(1)[0];
    for (const auto text :
         {&Entry::title, &Entry::user_name, &Entry::url, &Entry::extra_text, &Entry::memo}) {
        Entry other = entry;
        other.*text += " ";
        EXPECT_FALSE(EntriesEqual(entry, other));
    }

    Entry other = entry;
    other.AssignNewId();
    other.modified = kMaxTimestamp;
    EXPECT_TRUE(EntriesEqual(entry, other));
    other.fields.emplace_back();
    EXPECT_FALSE(EntriesEqual(entry, other));
}

TEST(TimestampTest, ReadsEveryFormAndWritesOne) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"2024-02-29T23:59:59.1234567Z", "2024-02-29T23:59:59.1234567Z"},
        {"2026-01-02T03:04:05", "2026-01-02T03:04:05.0000000Z"},
        {"2026-01-02T03:04:05.12+09:00", "2026-01-01T18:04:05.1200000Z"},
        {"1969-12-31T20:00:00.5-03:30", "1969-12-31T23:30:00.5000000Z"},
        {"0001-01-01T00:00:00+09:00", "0001-01-01T00:00:00.0000000Z"},
        {"9999-12-31T23:59:59.9999999-01:00", "9999-12-31T23:59:59.9999999Z"},
    };
    for (const auto& [read, written] : cases)
        EXPECT_EQ(FormatTimestamp(ParseTimestamp(read).value()), written);

    for (const char* text :
         {"", "2026-01-02", "2026-02-29T00:00:00Z", "2026-01-02T24:00:00Z", "2026-1-02T03:04:05Z",
          "2026-01-02T03:04:05.12345678Z", "2026-01-02T03:04:05+9", "2026-01-02T03:04:05Z "})
        EXPECT_EQ(ParseTimestamp(text), std::nullopt) << text;
}

TEST(EntryPackTest, GivesBackEveryEntryAsItWas) {
    using namespace std::string_literals;
    const std::vector<Entry> entries = {
        {},
        {.id = "id",
         .title = "銀行 \U0001F511",
         .user_name = "a\0b"s,
         .url = "https://example.com",
         .extra_text = "x",
         .fields = {{"", ""}, {"PIN", "0000"}, {"label", std::string(5'000, 'v')}},
         .memo = "line\nline",
         .modified = kMaxTimestamp},
        {.id = "marker", .modified = kMinTimestamp},
        {.id = "taken in", .ahead = AheadSlot({.taken_from = kMaxTimestamp})},
        {.id = "made over",
         .ahead = AheadSlot({.taken_from = Timestamp(Ticks(2)), .follows = Timestamp(Ticks(1))})},
    };
    EntryPack pack;
    // Too small at first, so that it must grow while it is written.
    pack.Reserve(16);
    for (int round = 0; round < 100; ++round) {
        for (const Entry& entry : entries)
            pack.Add(entry);
    }
    const EntryList unpacked = pack.Unpack();
    ASSERT_EQ(unpacked.size(), 100 * entries.size());
    for (std::size_t i = 0; i < unpacked.size(); ++i)
        EXPECT_EQ(*unpacked[i], entries[i % entries.size()]) << i;
    EXPECT_TRUE(EntryPack().Unpack().empty());
}

}  // namespace
}  // namespace keyfold
