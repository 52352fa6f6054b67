#include "vault/workbook/xlsx/reader.h"

#include <algorithm>
#include <deque>

#include <QLocale>

#include "vault/workbook/xlsx/cell_text.h"
#include "vault/workbook/xlsx/package.h"
#include "vault/workbook/xlsx/xml_reader.h"

namespace keyfold::Xlsx {
namespace {

/// The content of an `<si>` or `<is>`: plain or in runs, without the phonetic readings of Japanese text.
std::string ReadRichText(XmlReader& xml) {
    QString text;
    const auto append = [&] { xml.AppendText(text); };
    xml.ForEachChild([&] {
        if (xml.IsAt(u"t"))
            append();
        else if (xml.IsAt(u"r"))
            xml.ForEachChild(u"t", append);
    });
    return UnescapeCellText(text);
}

/// As the number was typed: programs store 0.1 as 0.10000000000000001, and long integers with an exponent.
std::string NumberText(const QString& stored) {
    if (std::ranges::all_of(stored, [](QChar unit) { return unit.isDigit() || unit == u'-'; }))
        return stored.toStdString();
    bool is_number = false;
    const double number = stored.toDouble(&is_number);
    return (is_number ? QString::number(number, 'f', QLocale::FloatingPointShortest) : stored).toStdString();
}

/// The index of a row from its number; `next` when it has none.
std::size_t RowIndex(QStringView number, std::size_t next) {
    const std::size_t row = number.empty() ? next : number.toULongLong() - 1;
    if (row < next || row >= kMaxRows)
        throw Error("a row is out of place");
    return row;
}

/// The index of a cell's column from a reference such as `AB12`; `next` when it has none.
std::size_t ColumnIndex(QStringView reference, std::size_t next) {
    constexpr std::size_t kLetters = 26;
    std::size_t number = reference.empty() ? next + 1 : 0;
    for (const QChar letter : reference) {
        if (letter < u'A' || letter > u'Z' || number > kMaxColumns)
            break;
        number = number * kLetters + (letter.unicode() - u'A' + 1);
    }
    if (number <= next || number > kMaxColumns)
        throw Error("a cell is out of place");
    return number - 1;
}

class SheetReader {
public:
    // A few bytes of XML can name a long shared string again and again, so the texts have a limit of their
    // own beside that of the inflated XML.
    SheetReader(std::size_t columns, std::size_t text_allowance)
        : texts_(columns), text_allowance_(text_allowance) {}

    void ReadSharedStrings(XmlReader xml) {
        xml.ForEachChild(u"si", [&] { Charge(shared_strings_.emplace_back(ReadRichText(xml))); });
    }

    void ReadRows(XmlReader xml, const RowVisitor& visit) {
        std::size_t next = 0;
        xml.ForEachChild(u"sheetData", [&] {
            xml.ForEachChild(u"row", [&] {
                const std::size_t row = RowIndex(xml.Attribute(u"r"), next);
                next = row + 1;
                if (ReadRow(xml)) {
                    for (const std::string& text : texts_)
                        Charge(text);
                    visit(row, texts_);
                }
            });
        });
    }

private:
    /// Whether the row holds any text.
    bool ReadRow(XmlReader& xml) {
        std::ranges::fill(texts_, std::string());
        bool holds_text = false;
        std::size_t next = 0;
        xml.ForEachChild(u"c", [&] {
            const std::size_t column = ColumnIndex(xml.Attribute(u"r"), next);
            next = column + 1;
            std::string text = ReadCell(xml);
            if (text.empty())
                return;
            if (column >= texts_.size())
                throw Error("a row has text beyond the last column");
            texts_[column] = std::move(text);
            holds_text = true;
        });
        return holds_text;
    }

    std::string ReadCell(XmlReader& xml) const {
        const QString type = xml.Attribute(u"t");
        std::optional<std::string> inline_text;
        QString value;
        QString formula;
        xml.ForEachChild([&] {
            if (xml.IsAt(u"is"))
                inline_text = ReadRichText(xml);
            else if (xml.IsAt(u"v"))
                xml.AppendText(value);
            else if (xml.IsAt(u"f"))
                xml.AppendText(formula);
        });

        if (inline_text)
            return std::move(*inline_text);
        if (type == u"str")
            return UnescapeCellText(value);
        // A formula that was never calculated is most likely a password that starts with an equals sign.
        if (value.isEmpty())
            return formula.isEmpty() ? "" : '=' + UnescapeCellText(formula);
        if (type == u"s")
            return SharedString(value);
        if (type == u"b")
            return value == u"0" || value == u"false" ? "FALSE" : "TRUE";
        return NumberText(value);
    }

    [[nodiscard]] const std::string& SharedString(const QString& number) const {
        bool is_number = false;
        const std::size_t index = number.toULongLong(&is_number);
        if (!is_number || index >= shared_strings_.size())
            throw Error("a cell names a string that does not exist");
        return shared_strings_[index];
    }

    void Charge(const std::string& text) {
        text_size_ += kTextOverhead + text.size();
        if (text_size_ > text_allowance_)
            throw Error("the sheet holds too much text");
    }

    std::deque<std::string> shared_strings_;
    std::vector<std::string> texts_;
    std::size_t text_allowance_;
    std::size_t text_size_ = 0;
};

}  // namespace

void ReadSheet(ByteView workbook, std::string_view sheet_name, std::size_t columns, const ReadLimits& limits,
               const RowVisitor& visit) {
    ZipReader archive(workbook, limits.inflated);
    const SheetMembers members = LocateSheet(archive, sheet_name);
    SheetReader reader(columns, limits.text);
    if (members.shared_strings)
        reader.ReadSharedStrings(XmlReader(archive.Open(*members.shared_strings)));
    reader.ReadRows(XmlReader(archive.Open(members.cells)), visit);
}

}  // namespace keyfold::Xlsx
