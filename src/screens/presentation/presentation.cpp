#include "screens/presentation/presentation.h"

#include "scene/stage.h"

namespace keyfold {

Presentation::Presentation(Stage& stage, SecureConfig& config)
    : theme(stage.Window()),
      localization(TextAsset::Read(":/texts.json")),
      language_switch(localization, config),
      loader(stage.GetScheduler(), ":/art"),
      assets(loader),
      atlas(stage.GetScheduler(), assets),
      characters(TextAsset::Read(":/art/characters.json")) {
    localization.Awake();
    characters.Awake();
    stage.Provide(theme);
    stage.Provide(localization);
    stage.Provide(language_switch);
    stage.Provide(assets);
    stage.Provide(atlas);
    stage.Provide(characters);
}

}  // namespace keyfold
