#include "vault/workbook/xlsx/style_table.h"

#include <algorithm>
#include <array>

#include "vault/workbook/xlsx/xml_writer.h"

namespace keyfold::Xlsx {
namespace {

constexpr const char* kFontName = "Calibri";
/// The built-in number format `@`.
constexpr const char* kTextFormat = "49";
/// Spreadsheet programs take the first two fills to be these, whatever the file says.
constexpr std::array kReservedFills{"none", "gray125"};

void WriteColour(XmlWriter& xml, const QString& element, Colour colour) {
    if (colour != Colour::Automatic)
        xml.Element(element, {{"indexed", QString::number(static_cast<int>(colour))}});
}

void WriteFont(XmlWriter& xml, const Style& style) {
    xml.Element("font", {}, [&] {
        if (style.bold)
            xml.Element("b");
        xml.Element("sz", {{"val", QString::number(style.font_points)}});
        WriteColour(xml, "color", style.font_colour);
        xml.Element("name", {{"val", kFontName}});
    });
}

void WriteFill(XmlWriter& xml, const char* pattern, Colour colour) {
    xml.Element("fill", {}, [&] {
        xml.Element("patternFill", {{"patternType", pattern}}, [&] { WriteColour(xml, "fgColor", colour); });
    });
}

/// Each style has a font and a fill of its own, in the order of the styles.
void WriteCellFormat(XmlWriter& xml, std::size_t number) {
    xml.Element("xf",
                {{"numFmtId", kTextFormat},
                 {"fontId", QString::number(number)},
                 {"fillId", QString::number(kReservedFills.size() + number)},
                 {"borderId", "0"},
                 {"xfId", "0"},
                 {"applyNumberFormat", "1"},
                 {"applyFont", "1"},
                 {"applyFill", "1"},
                 {"applyAlignment", "1"}},
                [&] {
                    xml.Element("alignment", {{"wrapText", "1"}});
                });
}

}  // namespace

std::size_t StyleTable::NumberOf(const Style* style) {
    if (style == nullptr)
        return 0;
    const std::size_t number = std::ranges::find(styles_, *style) - styles_.begin();
    if (number == styles_.size())
        styles_.push_back(*style);
    return number;
}

QByteArray StyleTable::ToXml() const {
    return XmlWriter::Document("styleSheet", [this](XmlWriter& xml) {
        xml.Element("fonts", {}, [&] {
            for (const Style& style : styles_)
                WriteFont(xml, style);
        });
        xml.Element("fills", {}, [&] {
            for (const char* pattern : kReservedFills)
                WriteFill(xml, pattern, Colour::Automatic);
            for (const Style& style : styles_)
                WriteFill(xml, style.fill == Colour::Automatic ? "none" : "solid", style.fill);
        });
        xml.Element("borders", {}, [&] { xml.Element("border"); });
        xml.Element("cellStyleXfs", {}, [&] {
            xml.Element("xf", {{"numFmtId", "0"}, {"fontId", "0"}, {"fillId", "0"}, {"borderId", "0"}});
        });
        xml.Element("cellXfs", {}, [&] {
            for (std::size_t number = 0; number < styles_.size(); ++number)
                WriteCellFormat(xml, number);
        });
        xml.Element("cellStyles", {}, [&] {
            xml.Element("cellStyle", {{"name", "Normal"}, {"xfId", "0"}, {"builtinId", "0"}});
        });
    });
}

}  // namespace keyfold::Xlsx
