#pragma once

#include "platform/bytes.h"

namespace keyfold {

/// The row that an import expects first.
[[nodiscard]] std::string HeaderRowXml();

/// A workbook with these documents, whatever they hold, as its sheet and its shared strings.
[[nodiscard]] Bytes PackWorkbook(std::string_view sheet, std::string_view shared_strings = "<sst/>");

}  // namespace keyfold
