/*
 * Compares the rows parsed from short CSV texts with the rows expected of them, including odd
 * blanks and unfinished quotes.
 */
#include "vault/workbook/csv_parser.h"

#include <gtest/gtest.h>

namespace keyfold {
namespace {

TEST(CsvParserTest, SplitsRowsAndFields) {
    // A blank line is a row with one empty field, but a final line end adds no row. Blanks around
    // fields go, except in a field that the end of the text cuts off, such as " d ".
    const std::pair<std::string_view, std::vector<CsvParser::Row>> cases[] = {
        {"", {}},
        {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"a\nb\r\n\r\nc", {{"a"}, {"b"}, {""}, {"c"}}},
        {" a\t,　b　\r\n c , d ", {{"a", "b"}, {"c", " d "}}},
        {",a,\r\nb,", {{"", "a", ""}, {"b"}}},
        {"\"a,\r\nb\",\"say \"\"hi\"\"\",\"\",c\"d", {{"a,\r\nb", "say \"hi\"", "", "c\"d"}}},
        {"a,\"never closed,\r\n", {{"a", "never closed,\r\n"}}},
        {"\"", {}},
    };
    for (const auto& [text, rows] : cases)
        EXPECT_EQ(CsvParser::ParseRows(text), rows) << text;
}

}  // namespace
}  // namespace keyfold
