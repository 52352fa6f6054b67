#pragma once

#include <functional>

#include "scene/component.h"

Q_MOC_INCLUDE("screens/presentation/widgets/themed_button.h")
Q_MOC_INCLUDE("uikit/ui_transition.h")

namespace keyfold {

class Graphic;
class ThemeColors;
class ThemedButton;
class UiTransition;

/// Two buttons of which one is selected. The first stands for 0, the second for 1.
class TwoOptionSwitch : public keyfold::View {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::UiTransition* transition MEMBER transition_ REQUIRED)
    Q_PROPERTY(keyfold::UiTransition* firstIndicator MEMBER first_indicator_ REQUIRED)
    Q_PROPERTY(keyfold::UiTransition* secondIndicator MEMBER second_indicator_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* firstButton MEMBER first_button_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* secondButton MEMBER second_button_ REQUIRED)
    Q_PROPERTY(keyfold::Graphic* firstGraphic MEMBER first_graphic_ REQUIRED)
    Q_PROPERTY(keyfold::Graphic* secondGraphic MEMBER second_graphic_ REQUIRED)

public:
    using View::View;

    /// Asked once, in the first frame in which the switch runs. Anything but 0 selects the second option.
    void SetGetter(std::function<int()> getter) { getter_ = std::move(getter); }
    /// Hears of every selection, that first one included.
    void SetOnChanged(std::function<void(int)> on_changed) { on_changed_ = std::move(on_changed); }

    void SelectFirst() { Select(false); }
    void SelectSecond() { Select(true); }

    void Show();
    void Hide(bool immediate);

private:
    void Start() override;
    void Select(bool second);

    Service<ThemeColors> theme_{this};
    UiTransition* transition_ = nullptr;
    UiTransition* first_indicator_ = nullptr;
    UiTransition* second_indicator_ = nullptr;
    ThemedButton* first_button_ = nullptr;
    ThemedButton* second_button_ = nullptr;
    Graphic* first_graphic_ = nullptr;
    Graphic* second_graphic_ = nullptr;
    std::function<int()> getter_;
    std::function<void(int)> on_changed_;
};

}  // namespace keyfold
