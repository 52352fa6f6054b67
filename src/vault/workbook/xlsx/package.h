#pragma once

#include "vault/workbook/xlsx/zip_archive.h"

namespace keyfold::Xlsx {

/// The members of the archive that make up one sheet.
struct SheetMembers {
    std::string cells;
    std::optional<std::string> shared_strings;
};

/// Follows the workbook's relationships. As in spreadsheet programs, the name's letter case does not matter.
/// Throws `Error` when there is no such sheet.
[[nodiscard]] SheetMembers LocateSheet(ZipReader& archive, std::string_view sheet_name);

}  // namespace keyfold::Xlsx
