#include "vault/workbook/xlsx/cell_text.h"

#include <QStringDecoder>

#include "vault/workbook/xlsx/workbook.h"

namespace keyfold::Xlsx {
namespace {

constexpr QStringView kEscapeStart = u"_x";
constexpr char16_t kEscapeEnd = u'_';
constexpr qsizetype kEscapeDigits = 4;
constexpr int kHexadecimal = 16;
constexpr char16_t kFirstNonCharacter = 0xFFFE;

bool NeedsEscape(QChar unit) {
    return unit < u' ' ? unit != u'\t' && unit != u'\n' : unit >= kFirstNonCharacter;
}

/// How many digits follow the `_x` that `text` starts with; 0 without one.
qsizetype EscapeDigits(QStringView text) {
    constexpr QStringView kDigits = u"0123456789abcdefABCDEF";
    if (!text.startsWith(kEscapeStart))
        return 0;
    const QStringView rest = text.sliced(kEscapeStart.size());
    qsizetype count = 0;
    while (count < kEscapeDigits && count < rest.size() && kDigits.contains(rest[count]))
        ++count;
    return count;
}

/// Some programs accept fewer than four digits, and the escape of the next character would supply the end.
bool CouldPassForEscape(QStringView text) {
    const qsizetype digits = EscapeDigits(text);
    const qsizetype end = kEscapeStart.size() + digits;
    return digits > 0 && end < text.size() && (text[end] == kEscapeEnd || NeedsEscape(text[end]));
}

}  // namespace

QString EscapeCellText(std::string_view text) {
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString units = decoder(QByteArrayView(text));
    if (decoder.hasError() || units.size() > kMaxCellLength)
        throw Error("a text does not fit into a cell");

    QString escaped;
    escaped.reserve(units.size());
    for (QStringView rest = units; !rest.empty(); rest = rest.sliced(1)) {
        const QChar unit = rest.front();
        if (NeedsEscape(unit) || (unit == kEscapeStart.front() && CouldPassForEscape(rest)))
            escaped += QString::asprintf("_x%04X_", unit.unicode());
        else
            escaped += unit;
    }
    return escaped;
}

std::string UnescapeCellText(QStringView escaped) {
    constexpr qsizetype kEnd = kEscapeStart.size() + kEscapeDigits;
    QString units;
    for (qsizetype start = 0; (start = escaped.indexOf(kEscapeStart)) >= 0;) {
        units += escaped.first(start);
        escaped = escaped.sliced(start);
        if (EscapeDigits(escaped) == kEscapeDigits && escaped.sliced(kEnd).startsWith(kEscapeEnd)) {
            units +=
                QChar(escaped.sliced(kEscapeStart.size(), kEscapeDigits).toUShort(nullptr, kHexadecimal));
            escaped = escaped.sliced(kEnd + 1);
        } else {
            units += kEscapeStart;
            escaped = escaped.sliced(kEscapeStart.size());
        }
    }
    units += escaped;
    if (!units.isValidUtf16())
        throw Error("a cell holds half a surrogate pair");
    return units.toStdString();
}

}  // namespace keyfold::Xlsx
