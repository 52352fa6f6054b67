#include "vault/workbook/xlsx/writer.h"

#include <array>

#include "vault/workbook/xlsx/cell_text.h"
#include "vault/workbook/xlsx/style_table.h"
#include "vault/workbook/xlsx/xml_writer.h"
#include "vault/workbook/xlsx/zip_archive.h"

namespace keyfold::Xlsx {
namespace {

constexpr std::string_view kContentTypes = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml"
 ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
<Override PartName="/xl/worksheets/sheet1.xml"
 ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>
<Override PartName="/xl/styles.xml"
 ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>
</Types>)";

constexpr std::string_view kRootRelationships = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Target="xl/workbook.xml"
 Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument"/>
</Relationships>)";

constexpr std::string_view kWorkbookRelationships = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Target="worksheets/sheet1.xml"
 Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet"/>
<Relationship Id="rId2" Target="styles.xml"
 Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles"/>
</Relationships>)";

QByteArray WorkbookXml(const Sheet& sheet) {
    return XmlWriter::Document("workbook", [&](XmlWriter& xml) {
        xml.Element("sheets", {}, [&] {
            xml.Element("sheet",
                        {{"xmlns:r", "http://schemas.openxmlformats.org/officeDocument/2006/relationships"},
                         {"name", QString::fromStdString(sheet.name)},
                         {"sheetId", "1"},
                         {"r:id", "rId1"}});
        });
    });
}

QString WidthText(int units) {
    constexpr int kExactDigits = 12;
    return QString::number(static_cast<double>(units) / kWidthUnitsPerCharacter, 'g', kExactDigits);
}

void WriteWidths(XmlWriter& xml, const Sheet& sheet) {
    xml.Element("sheetFormatPr",
                {{"defaultColWidth", WidthText(sheet.default_width)}, {"defaultRowHeight", "15"}});
    if (sheet.widths.empty())
        return;
    xml.Element("cols", {}, [&] {
        for (const auto& [column, width] : sheet.widths) {
            const QString number = QString::number(column + 1);
            xml.Element(
                "col", {{"min", number}, {"max", number}, {"width", WidthText(width)}, {"customWidth", "1"}});
        }
    });
}

QString ColumnLetters(std::size_t column) {
    constexpr std::size_t kLetters = 26;
    const QChar last(static_cast<char16_t>(u'A' + column % kLetters));
    return column < kLetters ? QString(last) : ColumnLetters(column / kLetters - 1) + last;
}

void WriteCell(XmlWriter& xml, const QString& reference, const QString& style, std::string_view text) {
    if (text.empty()) {
        xml.Element(u"c"_qs, {{u"r"_qs, reference}, {u"s"_qs, style}});
        return;
    }
    xml.Element(u"c"_qs, {{u"r"_qs, reference}, {u"s"_qs, style}, {u"t"_qs, u"inlineStr"_qs}}, [&] {
        xml.Element(u"is"_qs, {}, [&] {
            xml.Element(u"t"_qs, {{u"xml:space"_qs, u"preserve"_qs}},
                        [&] { xml.Text(EscapeCellText(text)); });
        });
    });
}

void WriteRow(XmlWriter& xml, std::size_t index, const Row& row, StyleTable& styles) {
    if (index >= kMaxRows || row.size() > kMaxColumns)
        throw Error("the sheet is too large");
    const QString number = QString::number(index + 1);
    xml.Element(u"row"_qs, {{u"r"_qs, number}}, [&] {
        for (std::size_t column = 0; column < row.size(); ++column) {
            const auto& [text, style] = row[column];
            WriteCell(xml, ColumnLetters(column) + number, QString::number(styles.NumberOf(style)), text);
        }
    });
}

QByteArray SheetXml(const Sheet& sheet, StyleTable& styles) {
    return XmlWriter::Document("worksheet", [&](XmlWriter& xml) {
        WriteWidths(xml, sheet);
        xml.Element("sheetData", {}, [&] {
            for (std::size_t index = 0; index < sheet.rows.size(); ++index)
                WriteRow(xml, index, sheet.rows[index], styles);
        });
    });
}

std::string_view ViewOf(const QByteArray& bytes) {
    return {bytes.begin(), bytes.end()};
}

}  // namespace

Bytes WriteWorkbook(const Sheet& sheet, const ReadLimits& limits) {
    StyleTable styles;
    const QByteArray cells = SheetXml(sheet, styles);
    const QByteArray workbook = WorkbookXml(sheet);
    const QByteArray style_sheet = styles.ToXml();
    std::array members{
        ZipMember{"[Content_Types].xml", kContentTypes},
        ZipMember{"_rels/.rels", kRootRelationships},
        ZipMember{"xl/workbook.xml", ViewOf(workbook)},
        ZipMember{"xl/_rels/workbook.xml.rels", kWorkbookRelationships},
        ZipMember{"xl/styles.xml", ViewOf(style_sheet)},
        ZipMember{"xl/worksheets/sheet1.xml", ViewOf(cells)},
    };
    std::size_t inflated = 0;
    for (const ZipMember& member : members)
        inflated += member.content.size();
    if (inflated > limits.inflated)
        throw Error("the workbook would be too large to read back");

    Bytes archive = WriteZip(members);
    // Long runs of one text pack so tightly that a reader would take them for a zip bomb.
    if (InflationAllowance(archive.size(), limits.inflated) < inflated) {
        members.back().deflated = false;
        archive = WriteZip(members);
    }
    return archive;
}

}  // namespace keyfold::Xlsx
