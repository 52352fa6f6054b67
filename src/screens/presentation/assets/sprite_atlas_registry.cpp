/*
 * Loads the atlas through the asset registry and wakes those who wait for it.
 */
#include "screens/presentation/assets/sprite_atlas_registry.h"

#include "screens/presentation/assets/asset_handle_registry.h"

namespace keyfold {

void SpriteAtlasRegistry::Load() {
    state_ = SpriteAtlasState::Loading;
    assets_.Load<SpriteAtlas>(kAddress, [this](const SpriteAtlas& atlas) { OnAtlasLoaded(atlas); });
}

void SpriteAtlasRegistry::OnAtlasLoaded(const SpriteAtlas& atlas) {
    atlas_ = atlas;
    state_ = SpriteAtlasState::Ready;
    // Comes last, so that whoever waits finds atlas and state already set.
    ready_.Resolve();
}

}  // namespace keyfold
