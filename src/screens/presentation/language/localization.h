#pragma once

#include <map>

#include <QHash>
#include <QStringList>

#include "screens/presentation/row_table.h"
#include "vault/local/user_preferences.h"

namespace keyfold {

class TextGraphic;

/// One text in both languages.
struct LocalizedText {
    int id = 0;
    /// The Japanese text, which is also the key, and then the English one.
    QStringList texts;

    [[nodiscard]] static LocalizedText FromJson(const QJsonObject& row);
};

using LocalizationAsset = RowAsset<LocalizedText>;

/// Puts the arguments in place of `{0}`, `{1}` and so on, in one pass: what an argument brings in is never
/// taken for a placeholder. A placeholder without an argument stays as it is.
[[nodiscard]] QString FillPlaceholders(const QString& pattern, const QStringList& arguments);

/// Turns the keys of "screens/texts.h" into the current language, and keeps registered labels in it.
class Localization : public RowTable<LocalizedText> {
public:
    using RowTable::RowTable;

    /// Nothing is translated before this has indexed the current rows. Of rows with one key, the first
    /// counts.
    void BuildIndex();

    void SetLanguage(Language language);
    [[nodiscard]] bool IsSecondLanguage() const { return language_ != Language::Japanese; }

    /// The text in the current language, or itself when it has no row, with its placeholders filled.
    [[nodiscard]] QString Translate(QString text, const QStringList& arguments = {}) const;
    /// Empty when the key has no row.
    [[nodiscard]] QString Lookup(const QString& key) const;

    /// The label follows the language under this key, until it is registered again or unregistered.
    void Register(TextGraphic& label, QString key);
    bool Unregister(TextGraphic& label);
    /// Leaves a label alone that is not registered, or whose key has no row.
    void Refresh(TextGraphic& label) const;

private:
    QHash<QString, QStringList> index_;
    std::map<TextGraphic*, QString> labels_;
    Language language_ = Language::NotChosen;
};

}  // namespace keyfold
