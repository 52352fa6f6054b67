#pragma once

#include <functional>

#include "scene/component.h"
#include "screens/presentation/lockable.h"

Q_MOC_INCLUDE("scene/image_graphic.h")
Q_MOC_INCLUDE("screens/presentation/widgets/input_focus_tint.h")
Q_MOC_INCLUDE("screens/presentation/widgets/themed_button.h")
Q_MOC_INCLUDE("uikit/ui_transition.h")

namespace keyfold {

class AppState;
class ImageGraphic;
class InputFocusTint;
class ThemedButton;
class UiTransition;

/// Asks for a new app password, twice, and makes it the lock. Return confirms. Its host hides it.
class SetPasswordDialog : public keyfold::View, public Lockable {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::UiTransition* transition MEMBER transition_ REQUIRED)
    Q_PROPERTY(keyfold::InputFocusTint* passwordInput MEMBER password_input_ REQUIRED)
    Q_PROPERTY(keyfold::InputFocusTint* confirmationInput MEMBER confirmation_input_ REQUIRED)
    Q_PROPERTY(keyfold::UiTransition* passwordHint MEMBER password_hint_ REQUIRED)
    Q_PROPERTY(keyfold::UiTransition* passwordError MEMBER password_error_ REQUIRED)
    Q_PROPERTY(keyfold::UiTransition* confirmationHint MEMBER confirmation_hint_ REQUIRED)
    Q_PROPERTY(keyfold::UiTransition* confirmationError MEMBER confirmation_error_ REQUIRED)
    Q_PROPERTY(keyfold::UiTransition* strength MEMBER strength_ REQUIRED)
    Q_PROPERTY(keyfold::ImageGraphic* strengthBar MEMBER strength_bar_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* confirmButton MEMBER confirm_button_ REQUIRED)

public:
    using View::View;

    void SetOnSuccess(std::function<void()> on_success) { on_success_ = std::move(on_success); }

    void Open();
    void Hide();
    [[nodiscard]] bool IsPasswordSet() const { return password_set_; }

    void CloseForLock() override;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPasswordChanged(const QString& text);
    void OnConfirmationChanged();
    void OnConfirm();

    Service<AppState> state_{this};
    UiTransition* transition_ = nullptr;
    InputFocusTint* password_input_ = nullptr;
    InputFocusTint* confirmation_input_ = nullptr;
    UiTransition* password_hint_ = nullptr;
    UiTransition* password_error_ = nullptr;
    UiTransition* confirmation_hint_ = nullptr;
    UiTransition* confirmation_error_ = nullptr;
    UiTransition* strength_ = nullptr;
    ImageGraphic* strength_bar_ = nullptr;
    ThemedButton* confirm_button_ = nullptr;

    std::function<void()> on_success_;
    bool password_set_ = false;
};

}  // namespace keyfold
