#pragma once

#include <string>
#include <string_view>

#include <QString>

/// Characters that XML cannot carry, or would change, stand in a cell as `_xHHHH_`.
namespace keyfold::Xlsx {

/// Throws `Error` when `text` is not UTF-8 or is more than a cell can hold.
[[nodiscard]] QString EscapeCellText(std::string_view text);

/// Throws `Error` when an escape leaves half a surrogate pair.
[[nodiscard]] std::string UnescapeCellText(QStringView escaped);

}  // namespace keyfold::Xlsx
