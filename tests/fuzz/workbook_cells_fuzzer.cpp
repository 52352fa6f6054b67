#include <algorithm>

#include "tests/fuzz/fuzz.h"
#include "tests/vault/workbook/raw_workbook.h"
#include "vault/workbook/entry_spreadsheet.h"

namespace keyfold {

/// Reaches the XML behind the archive's checksums: the input is what follows the sheet's header row, then a
/// zero byte and the shared strings.
void Fuzz(ByteView input) {
    const std::string_view text = AsText(input);
    const std::size_t split = text.find('\0');
    const std::string sheet = "<worksheet><sheetData>" + HeaderRowXml().append(text.substr(0, split));
    const std::string_view strings = split == std::string_view::npos ? "<sst/>" : text.substr(split + 1);

    const std::optional<EntryStore> first = EntrySpreadsheet::Import(PackWorkbook(sheet, strings)).value;
    const std::optional<Bytes> exported =
        first ? EntrySpreadsheet::Export(first->entries).value : std::nullopt;
    if (!exported)
        return;
    const std::optional<EntryStore> second = EntrySpreadsheet::Import(*exported).value;
    Check(second && std::ranges::equal(first->entries, second->entries,
                                       [](const EntryPtr& a, const EntryPtr& b) { return *a == *b; }),
          "what is exported imports unchanged");
}

}  // namespace keyfold
