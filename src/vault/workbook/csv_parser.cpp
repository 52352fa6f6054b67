#include "vault/workbook/csv_parser.h"

#include <utility>

#include <QString>

namespace keyfold::CsvParser {
namespace {

bool Skip(std::string_view& text, std::string_view prefix) {
    const bool found = text.starts_with(prefix);
    if (found)
        text.remove_prefix(prefix.size());
    return found;
}

std::string_view TakeUntil(std::string_view& text, std::string_view stops) {
    const std::string_view taken = text.substr(0, text.find_first_of(stops));
    text.remove_prefix(taken.size());
    return taken;
}

std::string TakeField(std::string_view& text) {
    std::string field;
    if (Skip(text, "\"")) {
        field = TakeUntil(text, "\"");
        while (Skip(text, "\"\""))
            field.append("\"").append(TakeUntil(text, "\""));
        Skip(text, "\"");
    }
    return field.append(TakeUntil(text, ",\r\n"));
}

}  // namespace

std::vector<Row> ParseRows(std::string_view text) {
    std::vector<Row> rows;
    Row row;
    while (!text.empty()) {
        std::string field = TakeField(text);
        if (!text.empty())
            row.push_back(QString::fromStdString(field).trimmed().toStdString());
        else if (!field.empty())
            row.push_back(std::move(field));

        if (Skip(text, "\r\n") || Skip(text, "\n") || Skip(text, "\r"))
            rows.push_back(std::exchange(row, {}));
        else
            Skip(text, ",");
    }
    if (!row.empty())
        rows.push_back(std::move(row));
    return rows;
}

}  // namespace keyfold::CsvParser
