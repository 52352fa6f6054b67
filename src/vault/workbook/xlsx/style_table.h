#pragma once

#include <QByteArray>

#include "vault/workbook/xlsx/workbook.h"

namespace keyfold::Xlsx {

/// Numbers the styles that a sheet uses, and describes them.
class StyleTable {
public:
    /// The number by which a cell refers to `style`; 0 for none.
    [[nodiscard]] std::size_t NumberOf(const Style* style);

    [[nodiscard]] QByteArray ToXml() const;

private:
    std::vector<Style> styles_{Style{}};
};

}  // namespace keyfold::Xlsx
