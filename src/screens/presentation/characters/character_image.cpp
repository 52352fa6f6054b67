#include "screens/presentation/characters/character_image.h"

#include "platform/random.h"
#include "screens/presentation/assets/sprite_atlas_registry.h"
#include "screens/presentation/characters/character_catalog.h"
#include "uikit/ui_extensions.h"
#include "uikit/ui_transition.h"
#include "vault/app_state.h"

namespace keyfold {

void CharacterImage::Show() {
    wanted_ = true;
    if (IsActive())
        Restart();
    else
        SetActive(true);
}

void CharacterImage::Hide() {
    wanted_ = false;
    image_routine_.Stop();
    transition_->Hide([this] { OnHidden(); });
}

void CharacterImage::OnEnable() {
    if (wanted_)
        Restart();
}

void CharacterImage::OnHidden() {
    if (!wanted_)
        SetActive(false);
}

void CharacterImage::Restart() {
    transition_->SetProgress(0);
    RestartRoutine(image_routine_, ShowPoses());
}

Routine CharacterImage::ShowPoses() {
    const AppRecord* record = state_->GetRecord();
    const CharacterEntry* chosen = record != nullptr ? catalog_->Lookup(record->character_key) : nullptr;
    if (chosen == nullptr || chosen->key == kNoCharacter || chosen->image_count <= 0)
        co_return;
    const CharacterEntry entry = *chosen;
    co_await atlas_->WhenReady();

    for (int number = Random::Range(1, entry.image_count);; number = number % entry.image_count + 1) {
        const QString name = entry.image_prefix + QString::number(number);
        while (!atlas_->HasSprite(name))
            co_await Wait(kPoseTime);
        SetPose(name, entry.ScaleOf(number));
        transition_->Show();
        co_await Wait(kPoseTime);
        transition_->Hide();
        co_await Wait(kPoseGap);
    }
}

void CharacterImage::SetPose(const QString& sprite_name, float scale) {
    image_->SetSprite(atlas_->GetSprite(sprite_name));
    UiExtensions::FitSpriteSize(*image_);
    image_->SetLocalScale({scale, scale, 1});
    for (const auto kind : {UiTransitionStepKind::ScaleX, UiTransitionStepKind::ScaleY}) {
        if (UiTransitionStep* step = transition_->FindStep(kind))
            step->value = scale;
    }
}

}  // namespace keyfold
