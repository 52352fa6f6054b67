#include "screens/presentation/characters/character_catalog.h"

namespace keyfold {

CharacterEntry CharacterEntry::FromJson(const QJsonObject& row) {
    CharacterEntry entry{.id = row["Id"].toInt(),
                         .key = row["Key"].toInt(),
                         .name = row["Name"].toString(),
                         .description = row["Description"].toString(),
                         .thumbnail_sprite = row["ThumbnailSprite"].toString(),
                         .image_prefix = row["ImagePrefix"].toString(),
                         .image_count = row["ImageCount"].toInt(),
                         .image_scales = {}};
    for (const QJsonValue scale : row["ImageScales"].toArray())
        entry.image_scales.append(scale.toDouble(1));
    return entry;
}

void CharacterCatalog::BuildIndex() {
    index_.clear();
    for (const CharacterEntry& entry : GetAll())
        index_.emplace(entry.key, entry);
}

const CharacterEntry* CharacterCatalog::Lookup(CharacterKey key) const {
    const auto found = index_.find(key);
    return found != index_.end() ? &found->second : nullptr;
}

}  // namespace keyfold
