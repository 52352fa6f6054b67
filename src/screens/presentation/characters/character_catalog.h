#pragma once

#include "screens/presentation/row_table.h"

namespace keyfold {

/// What the settings record stores of the chosen character.
using CharacterKey = int;
inline constexpr CharacterKey kNoCharacter = 0;

struct CharacterEntry {
    int id = 0;
    CharacterKey key = kNoCharacter;
    /// Both are translation keys.
    QString name;
    QString description;
    QString thumbnail_sprite;
    /// The images are named by this and their number, from 1 on.
    QString image_prefix;
    int image_count = 0;
    QList<float> image_scales;

    [[nodiscard]] static CharacterEntry FromJson(const QJsonObject& row);
    /// 1 for an image that has no scale.
    [[nodiscard]] float ScaleOf(int number) const { return image_scales.value(number - 1, 1); }
};

using CharacterCatalogAsset = RowAsset<CharacterEntry>;

/// The characters that the user can choose from, "none" among them.
class CharacterCatalog : public RowTable<CharacterEntry> {
public:
    using RowTable::RowTable;

    void SetAsset(const Source& source) { SetSource(source); }
    [[nodiscard]] const std::vector<CharacterEntry>& GetAll() const { return Entries(); }

    /// Of entries with one key, the first counts.
    void BuildIndex();
    /// Null for an unknown key, and before `BuildIndex`. The entry lasts until the next `BuildIndex`.
    [[nodiscard]] const CharacterEntry* Lookup(CharacterKey key) const;

private:
    std::map<CharacterKey, CharacterEntry> index_;
};

}  // namespace keyfold
