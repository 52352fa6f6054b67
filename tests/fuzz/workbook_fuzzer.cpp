/*
 * Imports the input as a whole workbook, which must end in a value with `Ok` or in `ImportFailed`
 * without one.
 */
#include "tests/fuzz/fuzz.h"
#include "vault/workbook/entry_spreadsheet.h"

namespace keyfold {

void Fuzz(ByteView input) {
    const auto imported = EntrySpreadsheet::Import(input);
    Check(imported.status == (imported.value ? VaultStatus::Ok : VaultStatus::ImportFailed),
          "an import gives entries or its one failure");
}

}  // namespace keyfold
