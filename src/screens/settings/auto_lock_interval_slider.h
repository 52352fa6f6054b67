#pragma once

#include "scene/component.h"

Q_MOC_INCLUDE("scene/graphic.h")
Q_MOC_INCLUDE("screens/presentation/widgets/slider.h")

namespace keyfold {

class AppState;
class Slider;
class TextGraphic;

/// Chooses how long the vault may lie idle before it locks. The choice goes into the settings record at once.
class AutoLockIntervalSlider : public keyfold::View {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::Slider* slider MEMBER slider_ REQUIRED)
    Q_PROPERTY(keyfold::TextGraphic* label MEMBER label_ REQUIRED)

public:
    using View::View;

    /// Shows the record's interval, after bringing it into range.
    void Refresh();

Q_SIGNALS:
    /// The user has chosen another interval.
    void intervalChanged();

private:
    void Awake() override;
    void OnEnable() override { Refresh(); }
    void OnValueChanged(int index);
    void UpdateLabel();

    Service<AppState> state_{this};
    Slider* slider_ = nullptr;
    TextGraphic* label_ = nullptr;
};

}  // namespace keyfold
