#pragma once

#include <functional>

#include "scene/component.h"
#include "screens/presentation/lockable.h"

Q_MOC_INCLUDE("scene/graphic.h")
Q_MOC_INCLUDE("screens/presentation/widgets/input_focus_tint.h")
Q_MOC_INCLUDE("screens/presentation/widgets/themed_button.h")
Q_MOC_INCLUDE("uikit/ui_transition.h")

namespace keyfold {

class InputFocusTint;
class TextGraphic;
class ThemedButton;
class UiTransition;

/// Signs the user in the moment that the app password has been typed.
class PasswordUnlockDialog : public keyfold::View, public Lockable {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::UiTransition* transition MEMBER transition_ REQUIRED)
    Q_PROPERTY(keyfold::TextGraphic* accountLabel MEMBER account_label_ REQUIRED)
    Q_PROPERTY(keyfold::InputFocusTint* input MEMBER input_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* useCodeButton MEMBER use_code_button_ REQUIRED)

public:
    using View::View;

    void SetOnSuccess(std::function<void()> on_success) { on_success_ = std::move(on_success); }
    /// For the user who would rather have a code mailed.
    void SetOnUseCode(std::function<void()> on_use_code);

    /// An empty password matches nothing.
    void Open(const QString& address, std::string password);
    /// Forgets the password, and what was typed of it.
    void Hide();
    [[nodiscard]] bool IsOpen() const { return IsActive(); }
    /// Empties the account label and the input, which takes the keyboard.
    void Reset();
    /// Keys that were typed before the input was shown.
    void TypeAhead(const QString& text);

    void CloseForLock() override;

private:
    void Awake() override;
    void OnTextChanged(const QString& text);
    void Forget();

    UiTransition* transition_ = nullptr;
    TextGraphic* account_label_ = nullptr;
    InputFocusTint* input_ = nullptr;
    ThemedButton* use_code_button_ = nullptr;

    std::function<void()> on_success_;
    std::string expected_password_;
};

}  // namespace keyfold
