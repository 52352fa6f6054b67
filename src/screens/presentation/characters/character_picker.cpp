#include "screens/presentation/characters/character_picker.h"

#include "scene/stage.h"
#include "screens/presentation/characters/character_option_item.h"
#include "uikit/ui_transition.h"
#include "vault/app_state.h"

namespace keyfold {

void CharacterPicker::Show() {
    transition_->ShowFromStart();
}

void CharacterPicker::Hide() {
    transition_->Hide();
}

void CharacterPicker::SetProgress(float progress) {
    transition_->SetProgress(progress);
}

void CharacterPicker::SelectById(CharacterKey key) {
    if (AppRecord* record = state_->GetRecord())
        record->SetCharacterKey(key);
    MarkSelected();
    if (on_changed_)
        on_changed_();
}

void CharacterPicker::MarkSelected() {
    for (CharacterOptionItem* item : items_)
        item->SetSelected(item->Entry().key == StoredKey());
}

void CharacterPicker::RefreshItems() {
    for (CharacterOptionItem* item : items_)
        CharacterOptionItem::CopyColors(*item, *items_.front());
}

void CharacterPicker::OnEnable() {
    MarkSelected();
    RefreshItems();
}

void CharacterPicker::Build() {
    for (const CharacterEntry& entry : catalog_->GetAll()) {
        auto& item = dynamic_cast<CharacterOptionItem&>(GetStage().Instantiate(*item_prototype_, *list_));
        item.setObjectName(QString("character%1").arg(entry.key));
        item.setY(kItemPitch * items_.size());
        item.SetItem(entry);
        item.SetOnSelected([this](CharacterOptionItem& selected) { OnOptionSelected(selected); });
        items_.push_back(&item);
    }
    MarkSelected();
}

void CharacterPicker::OnOptionSelected(CharacterOptionItem& item) {
    if (item.Entry().key != StoredKey())
        SelectById(item.Entry().key);
}

CharacterKey CharacterPicker::StoredKey() const {
    const AppRecord* record = state_->GetRecord();
    return record != nullptr ? record->character_key : kNoCharacter;
}

}  // namespace keyfold
