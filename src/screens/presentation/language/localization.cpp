#include "screens/presentation/language/localization.h"

#include <QRegularExpression>

#include "scene/graphic.h"

namespace keyfold {
namespace {

constexpr qsizetype kJapanese = 0;
constexpr qsizetype kEnglish = 1;

QString AsKey(QString text) {
    return text.remove('\r');
}

}  // namespace

LocalizedText LocalizedText::FromJson(const QJsonObject& row) {
    return {row["Id"].toInt(), row["Texts"].toVariant().toStringList()};
}

QString FillPlaceholders(const QString& pattern, const QStringList& arguments) {
    if (arguments.isEmpty())
        return pattern;
    QString filled;
    qsizetype copied = 0;
    for (const auto& match : QRegularExpression(R"(\{(\d{1,2})\})").globalMatch(pattern)) {
        filled += pattern.sliced(copied, match.capturedStart() - copied);
        filled += arguments.value(match.captured(1).toInt(), match.captured());
        copied = match.capturedEnd();
    }
    return filled + pattern.sliced(copied);
}

void Localization::BuildIndex() {
    index_.clear();
    for (const LocalizedText& row : Entries()) {
        if (const QString key = AsKey(row.texts.value(kJapanese)); !key.isEmpty() && !index_.contains(key))
            index_.insert(key, row.texts);
    }
}

void Localization::SetLanguage(Language language) {
    language_ = language;
    for (const auto& [label, key] : labels_)
        Refresh(*label);
}

QString Localization::Translate(QString text, const QStringList& arguments) const {
    text.replace("\r\n", "\n");
    const QString translated = Lookup(text);
    return FillPlaceholders(translated.isEmpty() ? text : translated, arguments);
}

QString Localization::Lookup(const QString& key) const {
    return index_.value(key).value(IsSecondLanguage() ? kEnglish : kJapanese);
}

void Localization::Register(TextGraphic& label, QString key) {
    labels_[&label] = AsKey(std::move(key));
}

bool Localization::Unregister(TextGraphic& label) {
    return labels_.erase(&label) > 0;
}

void Localization::Refresh(TextGraphic& label) const {
    const auto registered = labels_.find(&label);
    if (registered == labels_.end())
        return;
    if (const QString text = Lookup(registered->second); !text.isEmpty())
        label.SetText(text);
}

}  // namespace keyfold
