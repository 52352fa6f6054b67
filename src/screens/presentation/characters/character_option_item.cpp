#include "screens/presentation/characters/character_option_item.h"

#include "scene/picture.h"
#include "screens/presentation/assets/sprite_atlas_registry.h"
#include "screens/presentation/language/text_field_adapter.h"
#include "screens/presentation/widgets/themed_button.h"
#include "screens/presentation/widgets/toggle.h"

namespace keyfold {

void CharacterOptionItem::SetItem(const CharacterEntry& entry) {
    entry_ = entry;
    name_text_->Get<TextFieldAdapter>()->SetText(entry.name);
    description_text_->Get<TextFieldAdapter>()->SetText(entry.description);
    thumbnail_->SetActive(false);
    RestartRoutine(thumbnail_routine_, ShowThumbnail());
}

void CharacterOptionItem::SetSelected(bool selected) {
    toggle_->SetOn(selected);
}

void CharacterOptionItem::CopyColors(CharacterOptionItem& target, CharacterOptionItem& source) {
    const std::vector<Graphic*> from = source.GetAllInside<Graphic>();
    const std::vector<Graphic*> to = target.GetAllInside<Graphic>();
    for (std::size_t index = 0; index < std::min(from.size(), to.size()); ++index)
        to[index]->SetColor(from[index]->Color());
}

void CharacterOptionItem::Awake() {
    button_->SetOnClick([this] { OnClicked(); });
}

void CharacterOptionItem::OnEnable() {
    // The picker may have been closed while the atlas was still loading.
    if (!thumbnail_->IsActive())
        RestartRoutine(thumbnail_routine_, ShowThumbnail());
}

void CharacterOptionItem::OnClicked() {
    if (on_selected_)
        on_selected_(*this);
}

Routine CharacterOptionItem::ShowThumbnail() {
    co_await atlas_->WhenReady();
    thumbnail_->SetSprite(atlas_->GetSprite(entry_.thumbnail_sprite));
    thumbnail_->SetActive(static_cast<bool>(thumbnail_->GetSprite()));
}

}  // namespace keyfold
