#pragma once

#include <functional>

#include "scene/component.h"
#include "screens/presentation/characters/character_catalog.h"

Q_MOC_INCLUDE("scene/picture.h")
Q_MOC_INCLUDE("screens/presentation/widgets/themed_button.h")
Q_MOC_INCLUDE("screens/presentation/widgets/toggle.h")

namespace keyfold {

class Picture;
class SpriteAtlasRegistry;
class TextGraphic;
class ThemedButton;
class Toggle;

/// One character's card in the picker.
class CharacterOptionItem : public keyfold::View {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::ThemedButton* button MEMBER button_ REQUIRED)
    Q_PROPERTY(keyfold::Toggle* toggle MEMBER toggle_ REQUIRED)
    /// Two translated labels.
    Q_PROPERTY(keyfold::TextGraphic* nameText MEMBER name_text_ REQUIRED)
    Q_PROPERTY(keyfold::TextGraphic* descriptionText MEMBER description_text_ REQUIRED)
    Q_PROPERTY(keyfold::Picture* thumbnail MEMBER thumbnail_ REQUIRED)

public:
    using SelectedCallback = std::function<void(CharacterOptionItem&)>;

    using View::View;

    void SetItem(const CharacterEntry& entry);
    [[nodiscard]] const CharacterEntry& Entry() const { return entry_; }
    void SetSelected(bool selected);
    void SetOnSelected(SelectedCallback on_selected) { on_selected_ = std::move(on_selected); }

    /// Gives each graphic in `target` the colour of the one in the same place in `source`.
    static void CopyColors(CharacterOptionItem& target, CharacterOptionItem& source);

private:
    void Awake() override;
    void OnEnable() override;
    void OnClicked();
    Routine ShowThumbnail();

    Service<SpriteAtlasRegistry> atlas_{this};
    ThemedButton* button_ = nullptr;
    Toggle* toggle_ = nullptr;
    TextGraphic* name_text_ = nullptr;
    TextGraphic* description_text_ = nullptr;
    Picture* thumbnail_ = nullptr;
    SelectedCallback on_selected_;
    CharacterEntry entry_;
    RoutineHandle thumbnail_routine_;
};

}  // namespace keyfold
