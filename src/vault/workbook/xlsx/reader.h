#pragma once

#include <functional>

#include "platform/bytes.h"
#include "vault/workbook/xlsx/workbook.h"

namespace keyfold::Xlsx {

/// Takes a row's index, counted from 0, and the texts of its first cells.
using RowVisitor = std::function<void(std::size_t row, std::span<std::string> texts)>;

/// Visits, from the top, each row of the named sheet that holds any text, with exactly `columns` texts.
/// Numbers, booleans and the results of formulas come as text, missing cells as empty texts.
///
/// Throws `Error`, perhaps after some rows, when the workbook is damaged, lacks the sheet, has text beyond
/// `columns`, or goes beyond `limits`. Each row that is visited counts `columns` texts.
void ReadSheet(ByteView workbook, std::string_view sheet_name, std::size_t columns, const ReadLimits& limits,
               const RowVisitor& visit);

}  // namespace keyfold::Xlsx
