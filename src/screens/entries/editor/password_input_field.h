#pragma once

#include "scene/component.h"

Q_MOC_INCLUDE("scene/image_graphic.h")
Q_MOC_INCLUDE("scene/text_field.h")
Q_MOC_INCLUDE("screens/presentation/widgets/themed_button.h")

namespace keyfold {

class ImageGraphic;
class TextField;
class TextGraphic;
class ThemedButton;

/// One row of the editor: a label and a value of printable ASCII, with a generator and a strength bar.
class PasswordInputField : public keyfold::View {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::TextField* labelInput MEMBER label_input_ REQUIRED)
    Q_PROPERTY(keyfold::TextField* valueInput MEMBER value_input_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* generatorButton MEMBER generator_button_ REQUIRED)
    /// Names what the next press of the generator makes.
    Q_PROPERTY(keyfold::TextGraphic* modeLabel MEMBER mode_label_ REQUIRED)
    Q_PROPERTY(keyfold::ImageGraphic* strengthBar MEMBER strength_bar_ REQUIRED)
    Q_PROPERTY(bool generatorEnabled MEMBER generator_enabled_)

public:
    using View::View;

    void SetTexts(const QString& label, const QString& value);
    void ClearTexts() { SetTexts({}, {}); }
    [[nodiscard]] QString LabelText() const;
    [[nodiscard]] QString ValueText() const;
    void ResetGeneratorMode();
    void SelectLabelInput();

    /// Offers the generator only for an empty value, so that a stray click cannot replace a stored password.
    void Refresh();

private:
    void Awake() override;
    void OnValueChanged(const QString& text);
    void OnGenerate();
    void RefreshModeLabel();
    void RefreshStrength();

    TextField* label_input_ = nullptr;
    TextField* value_input_ = nullptr;
    ThemedButton* generator_button_ = nullptr;
    TextGraphic* mode_label_ = nullptr;
    ImageGraphic* strength_bar_ = nullptr;
    bool generator_enabled_ = true;
    /// The mode of the next press; nothing before the first.
    std::optional<int> generator_mode_;
};

}  // namespace keyfold
