#pragma once

#include "vault/workbook/xlsx/workbook.h"

namespace keyfold::Xlsx {

/// Fills one row of a sheet, which must outlive it.
class SheetRowWriter {
public:
    /// Takes the existing row or creates it.
    [[nodiscard]] static SheetRowWriter Create(Sheet& sheet, std::size_t row) {
        if (row >= sheet.rows.size())
            sheet.rows.resize(row + 1);
        return {sheet, row};
    }

    Cell& GetOrCreateCell(std::size_t column) {
        Row& cells = sheet_.rows[row_];
        if (column >= cells.size())
            cells.resize(column + 1);
        return cells[column];
    }

    /// `style` must outlive the sheet.
    void SetCellText(std::size_t column, std::string text, const Style& style) {
        GetOrCreateCell(column) = {std::move(text), &style};
    }

    /// The last cell's column counted from 1, which is the next free one counted from 0.
    [[nodiscard]] std::size_t GetLastCellNum() const { return sheet_.rows[row_].size(); }

private:
    SheetRowWriter(Sheet& sheet, std::size_t row) : sheet_(sheet), row_(row) {}

    Sheet& sheet_;
    std::size_t row_;
};

}  // namespace keyfold::Xlsx
