#include "vault/workbook/entry_spreadsheet.h"

#include <algorithm>
#include <array>

#include "platform/product.h"
#include "sealing/compression_util.h"
#include "vault/format/vault_json.h"
#include "vault/workbook/xlsx/reader.h"
#include "vault/workbook/xlsx/sheet_row_writer.h"
#include "vault/workbook/xlsx/writer.h"

namespace keyfold::EntrySpreadsheet {
namespace {

using Xlsx::Colour;
using Xlsx::SheetRowWriter;

constexpr auto kColumns = std::to_array<std::string_view>({
    "Title", "User name", "URL", "Extra", "Label 1", "Value 1", "Label 2", "Value 2",  //
    "Label 3", "Value 3", "Label 4", "Value 4", "Label 5", "Value 5", "Memo", "ID",    //
});

enum Column : std::size_t { Title, UserName, Url, ExtraText, FirstPair, Memo = 14, Id };

constexpr std::size_t kPairs = 5;
/// These keep their full width, and an import keeps them even when they are empty.
constexpr std::size_t kMainPairs = 2;

constexpr std::size_t LabelColumn(std::size_t pair) {
    return FirstPair + 2 * pair;
}

/// Whatever the vault can hold comes back in: as much text as its file can carry, in as many rows as it can
/// hold entries.
constexpr std::size_t kMostCells = (VaultJson::kMostEntries + 1) * kColumns.size();
constexpr Xlsx::ReadLimits kReadLimits{
    .inflated = CompressionUtil::kSizeLimit + kMostCells * Xlsx::kMostCellMarkup,
    .text = CompressionUtil::kSizeLimit + kMostCells * Xlsx::kTextOverhead,
};

constexpr Xlsx::Style kHeaderStyle{
    .font_points = 9, .bold = true, .font_colour = Colour::White, .fill = Colour::CornflowerBlue};
constexpr Xlsx::Style kIdStyle{.font_points = 4, .font_colour = Colour::Grey50, .fill = Colour::Grey25};
constexpr Xlsx::Style kEntryStyle{.font_colour = Colour::Grey50};

void SetWidths(Xlsx::Sheet& sheet) {
    constexpr int kDefaultCharacters = 20;
    sheet.default_width = kDefaultCharacters * Xlsx::kWidthUnitsPerCharacter;
    const auto scale = [&](std::size_t column, double factor) {
        sheet.widths[column] = static_cast<int>(sheet.default_width * factor);
    };
    scale(Id, 0.75);
    scale(Title, 1.5);
    scale(Url, 2.0);
    for (std::size_t column = LabelColumn(kMainPairs); column < LabelColumn(kPairs); ++column)
        scale(column, 0.6);
    scale(Memo, 3.0);
}

void WriteHeader(SheetRowWriter row) {
    for (std::string& name : GetHeaderNames())
        row.SetCellText(row.GetLastCellNum(), std::move(name), kHeaderStyle);
}

void WriteEntry(SheetRowWriter row, const Entry& entry) {
    const auto append = [&](const std::string& text) {
        row.SetCellText(row.GetLastCellNum(), text, kEntryStyle);
    };
    append(entry.title);
    append(entry.user_name);
    append(entry.url);
    append(entry.extra_text);
    for (const EntryField& field : entry.fields) {
        append(field.label);
        append(field.value);
    }
    while (row.GetLastCellNum() < Memo)
        append("");
    append(entry.memo);
    row.SetCellText(row.GetLastCellNum(), entry.id, kIdStyle);
}

Entry ReadEntry(std::span<std::string> texts) {
    Entry entry{
        .id = std::move(texts[Id]),
        .title = std::move(texts[Title]),
        .user_name = std::move(texts[UserName]),
        .url = std::move(texts[Url]),
        .extra_text = std::move(texts[ExtraText]),
        .memo = std::move(texts[Memo]),
        .modified = kMaxTimestamp,
    };
    for (std::size_t pair = 0; pair < kPairs; ++pair) {
        EntryField field{std::move(texts[LabelColumn(pair)]), std::move(texts[LabelColumn(pair) + 1])};
        if (pair < kMainPairs || field != EntryField{})
            entry.fields.push_back(std::move(field));
    }
    return entry;
}

EntryStore ReadStore(ByteView workbook) {
    std::optional<EntryStore> store;
    const auto read = [&](std::size_t row, std::span<std::string> texts) {
        if (row == 0 && HeaderMatches(texts))
            store.emplace();
        else if (Entry entry = ReadEntry(texts); store && !entry.IsBlank())
            store->entries.push_back(std::make_shared<Entry>(std::move(entry)));
    };
    Xlsx::ReadSheet(workbook, Product::kIdentifier, kColumns.size(), kReadLimits, read);
    if (!store)
        throw Xlsx::Error("the header row does not match");
    return std::move(*store);
}

}  // namespace

Outcome<Bytes> Export(const EntryList& entries) {
    try {
        Xlsx::Sheet sheet{.name = std::string(Product::kIdentifier)};
        WriteHeader(SheetRowWriter::Create(sheet, 0));
        for (const EntryPtr& entry : entries)
            WriteEntry(SheetRowWriter::Create(sheet, sheet.rows.size()), *entry);
        SetWidths(sheet);
        return {.value = Xlsx::WriteWorkbook(sheet, kReadLimits)};
    } catch (const std::exception& error) {
        return {.status = VaultStatus::ExportFailed, .reason = error.what()};
    }
}

Outcome<EntryStore> Import(ByteView workbook) {
    try {
        return {.value = ReadStore(workbook)};
    } catch (const std::exception& error) {
        return {.status = VaultStatus::ImportFailed, .reason = error.what()};
    }
}

std::vector<std::string> GetHeaderNames() {
    return {kColumns.begin(), kColumns.end()};
}

bool HeaderMatches(std::span<const std::string> texts) {
    return std::ranges::equal(texts, kColumns, {}, EntryStore::ToLowerText, EntryStore::ToLowerText);
}

int ColumnIndex(std::string_view header) {
    const auto* found = std::ranges::find(kColumns, header);
    return found == kColumns.end() ? -1 : static_cast<int>(found - kColumns.begin());
}

}  // namespace keyfold::EntrySpreadsheet
