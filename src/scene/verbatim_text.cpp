#include "scene/verbatim_text.h"

#include <algorithm>

namespace keyfold {
namespace {

/// No UTF-16 unit has this value.
constexpr char32_t kCrLf = 0x10000;

std::u32string ToUnits(const QString& text) {
    std::u32string units;
    for (const QChar character : text) {
        if (character == '\n' && units.ends_with('\r'))
            units.back() = kCrLf;
        else
            units.push_back(character.unicode());
    }
    return units;
}

QString FromUnits(const std::u32string& units) {
    QString text;
    for (const char32_t unit : units) {
        if (unit == kCrLf)
            text += "\r\n";
        else
            text += QChar(static_cast<char16_t>(unit));
    }
    return text;
}

}  // namespace

VerbatimText::VerbatimText(const QString& text, const QString& shown)
    : given_{shown, ToUnits(text)}, current_(given_) {}

QString VerbatimText::Follow(const QString& shown) {
    if (shown == given_.shown) {
        current_ = given_;
        return FromUnits(current_.units);
    }
    const QString& old = current_.shown;
    const qsizetype head = std::ranges::mismatch(old, shown).in1 - old.begin();
    const qsizetype tail =
        std::mismatch(old.rbegin(), old.rend() - head, shown.rbegin(), shown.rend() - head).first -
        old.rbegin();
    QString entered = shown.sliced(head, shown.size() - head - tail);
    entered.replace(QChar::ParagraphSeparator, '\n');
    current_.units.replace(head, old.size() - head - tail, ToUnits(entered));
    current_.shown = shown;
    return FromUnits(current_.units);
}

}  // namespace keyfold
