#pragma once

#include "scene/component.h"

Q_MOC_INCLUDE("scene/picture.h")
Q_MOC_INCLUDE("uikit/ui_transition.h")

namespace keyfold {

class AppState;
class CharacterCatalog;
class Picture;
class SpriteAtlasRegistry;
class UiTransition;

/// Shows the chosen character, in another pose every five minutes. It takes no input.
class CharacterImage : public keyfold::View {
    Q_OBJECT
    QML_ELEMENT
    /// The transition of the image's own node.
    Q_PROPERTY(keyfold::UiTransition* transition MEMBER transition_ REQUIRED)
    Q_PROPERTY(keyfold::Picture* image MEMBER image_ REQUIRED)

public:
    static constexpr Duration kPoseTime = 300s;
    static constexpr Duration kPoseGap = 500ms;

    using View::View;

    /// Starts afresh, from a random pose.
    void Show();
    void Hide();

private:
    void OnEnable() override;
    void OnHidden();
    void Restart();
    Routine ShowPoses();
    void SetPose(const QString& sprite_name, float scale);

    Service<AppState> state_{this};
    Service<CharacterCatalog> catalog_{this};
    Service<SpriteAtlasRegistry> atlas_{this};
    UiTransition* transition_ = nullptr;
    Picture* image_ = nullptr;
    bool wanted_ = false;
    RoutineHandle image_routine_;
};

}  // namespace keyfold
