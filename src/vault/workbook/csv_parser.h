#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace keyfold::CsvParser {

using Row = std::vector<std::string>;

/// Splits comma-separated text into rows of fields. A field that starts with a double quote may hold commas,
/// line ends and doubled quotes. Fields are trimmed, but for the one that the end of the text closes: that is
/// kept as it is, or dropped when it is empty.
[[nodiscard]] std::vector<Row> ParseRows(std::string_view text);

}  // namespace keyfold::CsvParser
