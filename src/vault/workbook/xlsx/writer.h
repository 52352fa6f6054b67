#pragma once

#include "platform/bytes.h"
#include "vault/workbook/xlsx/workbook.h"

namespace keyfold::Xlsx {

/// A workbook of this one sheet that a reader with these limits takes in whole. Throws `Error` when the
/// sheet or one of its texts is more than the format or the limits can hold; nothing is ever cut.
[[nodiscard]] Bytes WriteWorkbook(const Sheet& sheet, const ReadLimits& limits);

}  // namespace keyfold::Xlsx
