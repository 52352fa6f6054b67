#pragma once

#include "platform/bytes.h"
#include "vault/xlsx/workbook.h"

namespace keyfold::Xlsx {

/// A workbook of this one sheet. Throws `Error` when the sheet or one of its texts is more than the format
/// can hold; nothing is ever cut.
[[nodiscard]] Bytes WriteWorkbook(const Sheet& sheet);

}  // namespace keyfold::Xlsx
