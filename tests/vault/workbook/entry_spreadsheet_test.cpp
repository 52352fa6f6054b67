/*
 * Tests the export and import of entries in three ways: round trips through the code itself,
 * workbooks that LibreOffice and openpyxl have written, and hand-made XML with unusual, damaged or
 * oversized content. The helper Import insists on success and evens out the time, so that results
 * compare directly with literal entries. IsRefused insists on a clean failure and can also check
 * the reason. SheetXml puts a valid header above the rows, which leaves the rows under test as the
 * cause of a refusal.
 */
#include "vault/workbook/entry_spreadsheet.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "tests/support/fixtures.h"
#include "tests/support/peer_process.h"
#include "tests/vault/workbook/raw_workbook.h"
#include "vault/format/vault_json.h"
#include "vault/workbook/xlsx/reader.h"
#include "vault/workbook/xlsx/writer.h"

namespace keyfold {
namespace {

using namespace std::string_literals;

std::string Repeat(std::string_view text, int count) {
    std::string repeated;
    while (count-- > 0)
        repeated += text;
    return repeated;
}

EntrySpreadsheet::Outcome<Bytes> Export(const std::vector<Entry>& entries) {
    EntryList list;
    for (const Entry& entry : entries)
        list.push_back(DeepCopy(entry));
    return EntrySpreadsheet::Export(list);
}

/// The imported entries, with their time checked and cleared.
std::vector<Entry> Import(ByteView workbook) {
    const auto [store, status, reason] = EntrySpreadsheet::Import(workbook);
    // A failure is logged here with its reason, and then store.value() throws and ends the test.
    EXPECT_EQ(status, VaultStatus::Ok) << reason;
    std::vector<Entry> entries;
    for (const EntryPtr& entry : store.value().entries) {
        // An import stamps its entries with the greatest time. The exchange checks that and resets
        // it in one step, so that whole entries can be compared with expected ones that name no
        // time.
        EXPECT_EQ(std::exchange(entry->modified, kMinTimestamp), kMaxTimestamp);
        entries.push_back(*entry);
    }
    return entries;
}

// The default `because` is empty and so is found in every reason. The store must be absent as
// well, so a failure that still hands out entries does not pass.
testing::AssertionResult IsRefused(ByteView workbook, std::string_view because = "") {
    const auto [store, status, reason] = EntrySpreadsheet::Import(workbook);
    return testing::AssertionResult(!store && status == VaultStatus::ImportFailed &&
                                    reason.find(because) != std::string::npos)
           << "reason: " << reason;
}

// Both limits are 64 MiB, far above the few cells written with them, so they play no part in those
// tests.
constexpr Xlsx::ReadLimits kRoomy{.inflated = 64 << 20, .text = 64 << 20};

std::string SheetXml(const std::string& rows) {
    return "<worksheet><sheetData>" + HeaderRowXml() + rows + "</sheetData></worksheet>";
}

TEST(EntrySpreadsheetTest, EveryTextSurvivesTheRoundTrip) {
    std::string controls;
    // Gathers the 33 characters from NUL to the blank.
    for (char unit = 0; unit <= ' '; ++unit)
        controls += unit;
    std::vector<Entry> entries;
    // "007" and "=1+1" must not turn into a number or a formula, nor a literal "_x000D_" into a
    // carriage return. The last two texts are exactly as long as a cell allows: 16,383 keys of two
    // UTF-16 units plus one letter make 32,767 units. With five pairs each entry fills all 16
    // columns, six single texts and five times two.
    for (const std::string& text :
         {"  blanks "s, " "s, "007"s, "=1+1"s, "a\r\nb\r"s, controls, "_x000D_"s, "_x005F_x000D__x"s,
          "_x000D\x01"s, "🔑 パスワード"s, "<!DOCTYPE a>&amp;]]>\"'"s,
          "\uFEFFmark\uFFFE\uFFFF\u0085\u2028\x7F"s, Repeat("🔑", 16'383) + "a", Repeat("\r", 32'767)})
        entries.push_back({text, text, text, text, text, std::vector(5, EntryField{text, text}), text});
    EXPECT_EQ(Import(Export(entries).value.value()), entries);
    EXPECT_TRUE(Import(Export({}).value.value()).empty());
}

TEST(EntrySpreadsheetTest, TextThatNoCellCanHoldFailsTheExport) {
    // The first two are one unit too long, the second because 16,384 keys take 32,768 units. The
    // third ends after two bytes of a three-byte UTF-8 character.
    for (const std::string& memo : {Repeat("a", 32'768), Repeat("🔑", 16'384), "cut \xE3\x81"s}) {
        const auto outcome = Export({{.title = "Title", .memo = memo}});
        EXPECT_EQ(outcome.status, VaultStatus::ExportFailed);
        EXPECT_FALSE(outcome.value);
    }
}

TEST(EntrySpreadsheetTest, ImportDropsBlankRowsAndEmptyPairsAfterTheSecond) {
    // Of the four pairs in "Gaps" the empty second one stays and the empty third one goes, while
    // the fourth stays for its value alone. The entry with nothing but an address vanishes, and
    // the one with only an identifier comes back with two empty pairs.
    const auto exported = Export({
        {.title = "Gaps", .fields = {{"a", "1"}, {}, {}, {"", "4"}}},
        {.url = "neither identifier, title nor user name"},
        {.id = "only an identifier"},
    });
    const std::vector<Entry> expected{
        {.title = "Gaps", .fields = {{"a", "1"}, {}, {"", "4"}}},
        {.id = "only an identifier", .fields = {{}, {}}},
    };
    EXPECT_EQ(Import(exported.value.value()), expected);
}

TEST(EntrySpreadsheetTest, EntryWithSixPairsIsExportedButFailsTheImport) {
    // The sixth pair needs columns 17 and 18, but the header ends at column 16.
    const auto exported =
        Export({{.id = "id", .title = "Six", .fields = std::vector(6, EntryField{"a", "b"})}});
    EXPECT_TRUE(IsRefused(exported.value.value(), "beyond the last column"));
}

TEST(EntrySpreadsheetTest, ImportNeedsTheSheetAndItsHeader) {
    Xlsx::Sheet good{.name = "KeyfoldVault", .rows = {{}}};
    for (const std::string& name : EntrySpreadsheet::GetHeaderNames()) {
        // The row's length so far is the expected index, which makes columns count from 0 in
        // header order.
        EXPECT_EQ(EntrySpreadsheet::ColumnIndex(name), std::ssize(good.rows[0]));
        good.rows[0].push_back({name});
    }
    EXPECT_EQ(EntrySpreadsheet::ColumnIndex("Password"), -1);
    // The intact sheet has to pass first, so that each copy below is refused for its one change.
    EXPECT_FALSE(IsRefused(Xlsx::WriteWorkbook(good, kRoomy)));

    // In turn these have a wrong sheet name, a missing header, an extra header, two swapped
    // headers, a blank row on top and no rows at all. A failure prints the index of the copy.
    std::vector bad(6, good);
    bad[0].name = "Sheet1";
    bad[1].rows[0].pop_back();
    bad[2].rows[0].push_back({"Seventeenth"});
    std::swap(bad[3].rows[0][0], bad[3].rows[0][1]);
    bad[4].rows.insert(bad[4].rows.begin(), Xlsx::Row());
    bad[5].rows.clear();
    for (const Xlsx::Sheet& sheet : bad)
        EXPECT_TRUE(IsRefused(Xlsx::WriteWorkbook(sheet, kRoomy))) << &sheet - bad.data();
}

TEST(EntrySpreadsheetTest, ReadsEveryKindOfCell) {
    // The elements carry a namespace prefix, and the phonetic reading in x:rPh must not be added
    // to the text.
    const std::string strings =
        "<x:sst xmlns:x='urn:x'><x:si><x:t>銀行</x:t><x:rPh><x:t>ギンコウ</x:t></x:rPh></x:si></x:sst>";
    // Numbers come back in their shortest form, so 0.10000000000000001 gives 0.1, but twenty plain
    // digits stay as written because a double would lose the last ones. A text result keeps its
    // "1.50". Two escapes can join into one surrogate pair, while "_x12_" has too few digits and
    // stays literal. An empty cell is allowed even in XFD, the last column of the format.
    const std::pair<std::string, std::string> cases[] = {
        {"<c t='s'><v>0</v></c>", "銀行"},
        {"<c t='inlineStr'><is>\n <r><rPr><b/></rPr><t>a</t></r>\n <r><t> b</t></r></is></c>", "a b"},
        {"<c t='inlineStr'><is><t>_xD83D__xdd11_&#13;<![CDATA[<]]>_x12_</t></is></c>", "🔑\r<_x12_"},
        {"<c t='str'><v><![CDATA[" + Repeat("a", 2'000) + "]]></v></c>", Repeat("a", 2'000)},
        {"<c><v>0.10000000000000001</v></c>", "0.1"},
        {"<c><v>1.2345E+20</v></c>", "123450000000000000000"},
        {"<c><v>12345678901234567891</v></c>", "12345678901234567891"},
        {"<c t='str'><f>A1</f><v>1.50_x000A_</v></c>", "1.50\n"},
        {"<c t='e'><f>1/0</f><v>#DIV/0!</v></c><c r='XFD2' s='1'/>", "#DIV/0!"},
    };
    // The first cell names no position and so falls into the first column, which is the title.
    for (const auto& [cell, title] : cases)
        EXPECT_EQ(Import(PackWorkbook(SheetXml("<row>" + cell + "</row>"), strings)).at(0).title, title);
}

TEST(EntrySpreadsheetTest, ReadsAWorkbookSavedByLibreOffice) {
    // The empty pair of "Values" survives because it is the second one.
    const std::vector<Entry> expected{
        {.id = "0f8fad5b-d9cb-469f-a165-70867728950e",
         .title = "銀行 bold 🔑",
         .user_name = "  alice",
         .fields = {{"PIN", "007"}, {"Literal", "_x000D_"}},
         .memo = "one\ntwo"},
        {.title = "Values",
         .user_name = "1234567890123",
         .url = "0.1",
         .extra_text = "TRUE",
         .fields = {{"2", "ab"}, {}, {"Text", "=1+1"}}},
    };
    EXPECT_EQ(Import(ReadFixture("libreoffice.xlsx")), expected);
}

TEST(EntrySpreadsheetTest, OpenpyxlReadsTheExportAndItsEditIsImported) {
    std::vector<Entry> entries{
        {"id-1",
         "銀行 🔑",
         "  alice",
         "https://example.com/?a&b",
         "=1+1",
         {{"PIN", "007"}, {"Second", "<x>"}},
         "one\ntwo"},
        {.title = "a\r\n\x01_x000D_", .fields = {{}, {}}},
    };
    PeerProcess editor;
    const std::filesystem::path file = editor.Folder() / "vault.xlsx";
    Files::WriteAtomically(file, Export(entries).value.value());
    editor.Launch(PeerProcess::kPython, {SourcePath("tests/vault/workbook/edit_workbook.py"), file});
    // After a failed script there is no edit to compare, so the test stops and shows the script's
    // output.
    ASSERT_TRUE(editor.EndsWell()) << editor.Output();

    // Repeats the script's edit on the expected list. Values such as 42 and FALSE arrive as text.
    entries[0].user_name = "bob";
    entries.push_back(
        {.title = "Added", .user_name = "42", .url = "FALSE", .fields = {{"", "=never(calculated"}, {}}});
    EXPECT_EQ(Import(ReadBytes(file)), entries);
}

TEST(EntrySpreadsheetTest, DamageNeverYieldsOtherEntries) {
    const std::vector<Entry> entries{{.id = "id", .title = "Title", .fields = {{"a", "b"}, {}}}};
    const Bytes workbook = Export(entries).value.value();
    // Every third position is tried, both as a cut and as a flipped lowest bit.
    for (std::size_t at = 0; at < workbook.size(); at += 3) {
        // A zip archive keeps its directory at the end, so any cut takes some of it away.
        EXPECT_TRUE(IsRefused(std::span(workbook).first(at))) << at;
        Bytes damaged = workbook;
        damaged[at] ^= 1;
        // Some bytes do not affect the content, so a damaged workbook may still load, but then it
        // must give the same entries.
        if (!IsRefused(damaged))
            EXPECT_EQ(Import(damaged), entries) << at;
    }
}

TEST(EntrySpreadsheetTest, HostileSheetsAreRefused) {
    const std::string strings = "<sst><si><t>" + Repeat("a", 400'000) + "</t></si></sst>";
    std::string attributes;
    // A ">" is legal inside a quoted value, so these 20,000 attributes do not end the tag.
    for (int number = 0; number < 20'000; ++number)
        attributes += " a" + std::to_string(number) + "='>'";

    // Row 4294967298 is 2^32 + 2 and would pass as row 2, the row due after the header, if it
    // wrapped to 32 bits. The column of many Zs is likewise too large to count. Shared string 1
    // does not exist, as the table holds only string 0. The long number consists of 600 pieces of
    // 1,000 digits with elements between them, so the limit must hold for the joined text and not
    // for each piece.
    const std::pair<std::string, std::string_view> cases[] = {
        {"<!DOCTYPE w [<!ENTITY a 'aaaa'><!ENTITY b '&a;&a;&a;'>]>" + SheetXml("&b;"),
         "damaged or too large"},
        {SheetXml("<row r='4294967298'/>"), "row is out of place"},
        {SheetXml("<row r='3'/><row r='3'/>"), "row is out of place"},
        {SheetXml("<row><c r='ZZZZZZZZZZZZZZZZ2'/></row>"), "cell is out of place"},
        {SheetXml("<row><c r='B2'/><c r='A2'/></row>"), "cell is out of place"},
        {SheetXml("<row><c t='s'><v>1</v></c></row>"), "does not exist"},
        {SheetXml("<row><c t='str'><v>_xD83D_</v></c></row>"), "half a surrogate"},
        {SheetXml(Repeat("<a>", 100) + Repeat("</a>", 100)), "nested too deeply"},
        {SheetXml("<row" + attributes + "/>"), "damaged or too large"},
        {SheetXml("<a:" + Repeat("a", 5'000) + "/>"), "damaged or too large"},
        {SheetXml(Repeat("a", 600'000)), "damaged or too large"},
        {SheetXml("<row><c><v>" + Repeat(Repeat("1", 1'000) + "<a/>", 600) + "</v></c></row>"), "too long"},
        {SheetXml("<row/>") + "<more/>", "damaged or too large"},
    };
    // Checking the reason shows that a case fails at its intended check and not at an earlier one.
    for (const auto& [sheet, because] : cases)
        EXPECT_TRUE(IsRefused(PackWorkbook(sheet, strings), because)) << because;
}

TEST(EntrySpreadsheetTest, ManyCellsNamingOneLongStringAreRefused) {
    const Bytes workbook = PackWorkbook(SheetXml(Repeat("<row><c t='s'><v>0</v></c></row>", 100)),
                                        "<sst><si><t>" + Repeat("a", 10'000) + "</t></si></sst>");
    // A hundred cells name one string of 10,000 letters, which makes 1,000,000 in all. That fits
    // into 2 MiB but not into 500,000, so the string has to count once for each cell. The limit on
    // inflated bytes is the same in both calls.
    const auto read = [&](std::size_t text) {
        Xlsx::ReadSheet(workbook, "KeyfoldVault", 16, {.inflated = 1 << 20, .text = text}, [](auto, auto) {});
    };
    EXPECT_NO_THROW(read(2 << 20));
    EXPECT_THROW(read(500'000), Xlsx::Error);
}

TEST(EntrySpreadsheetTest, AsManyRowsAsTheVaultHoldsEntriesComeBack) {
    const std::string title = Repeat("t", 40);
    const int rows = VaultJson::kMostEntries;
    // One shared title serves all the rows, which keeps the file small at the greatest number of
    // entries.
    const Bytes workbook = PackWorkbook(SheetXml(Repeat("<row><c t='s'><v>0</v></c></row>", rows)),
                                        "<sst><si><t>" + title + "</t></si></sst>");
    const auto [store, status, reason] = EntrySpreadsheet::Import(workbook);
    // The lines below look into the store, which a failed import does not give.
    ASSERT_EQ(status, VaultStatus::Ok) << reason;
    EXPECT_EQ(std::ssize(store->entries), rows);
    EXPECT_EQ(store->entries.back()->title, title);
}

TEST(EntrySpreadsheetTest, TextsThatPackTighterThanABombComeBack) {
    // The memos add up to 64,000,000 characters, yet being uniform they compress to very little.
    std::vector<Entry> entries(2'000, Entry{.title = "Notes", .memo = Repeat("x", 32'000)});
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i].id = std::to_string(i);
    EXPECT_EQ(Import(Export(entries).value.value()).size(), entries.size());
}

TEST(EntrySpreadsheetTest, ZipBombIsRefused) {
    const std::string padding = "<a/>" + std::string(100'000, ' ');
    // Ten paddings, about a million characters, are accepted, so neither the unknown element nor
    // the blanks are at fault. With 500 of them, about 50 million, only the size has changed.
    EXPECT_FALSE(IsRefused(PackWorkbook(SheetXml(Repeat(padding, 10)))));
    EXPECT_TRUE(IsRefused(PackWorkbook(SheetXml(Repeat(padding, 500))), "too large"));
}

}  // namespace
}  // namespace keyfold
