#pragma once

#include "platform/promise.h"
#include "scene/sprite_atlas.h"

namespace keyfold {

class AssetHandleRegistry;

enum class SpriteAtlasState { None, Loading, Ready };

/// Holds the one sprite atlas, that of the characters, from start-up on.
class SpriteAtlasRegistry {
public:
    static constexpr const char* kAddress = "characters";

    SpriteAtlasRegistry(Scheduler& scheduler, AssetHandleRegistry& assets)
        : assets_(assets), ready_(scheduler) {}

    /// Starts the load and returns at once.
    void Load();
    [[nodiscard]] SpriteAtlasState GetState() const { return state_; }
    [[nodiscard]] Task<> WhenReady() const { return when_ready_; }

    [[nodiscard]] bool HasSprite(const QString& name) const { return atlas_.Names().contains(name); }
    /// No drawing when there is none of that name, or no atlas yet.
    [[nodiscard]] Sprite GetSprite(const QString& name) const { return atlas_.GetSprite(name); }

private:
    void OnAtlasLoaded(const SpriteAtlas& atlas);

    AssetHandleRegistry& assets_;
    SpriteAtlas atlas_;
    SpriteAtlasState state_ = SpriteAtlasState::None;
    Promise<> ready_;
    Task<> when_ready_ = ready_.GetTask();
};

}  // namespace keyfold
