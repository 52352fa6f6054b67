#pragma once

#include "screens/presentation/assets/asset_handle_registry.h"
#include "screens/presentation/assets/sprite_atlas_registry.h"
#include "screens/presentation/characters/character_catalog.h"
#include "screens/presentation/language/language_switch.h"
#include "screens/presentation/language/localization.h"
#include "screens/presentation/theme/theme_colors.h"

namespace keyfold {

class Stage;

/// The services that give the screens their colours, words and pictures, provided to a stage. The tables are
/// read; indexing them and loading the atlas are steps of the start-up.
struct Presentation {
    Presentation(Stage& stage, SecureConfig& config);
    Presentation(const Presentation&) = delete;
    Presentation& operator=(const Presentation&) = delete;

    ThemeColors theme;
    Localization localization;
    LanguageSwitch language_switch;
    AssetLoader loader;
    AssetHandleRegistry assets;
    SpriteAtlasRegistry atlas;
    CharacterCatalog characters;
};

}  // namespace keyfold
