#pragma once

#include <functional>

#include "scene/component.h"
#include "screens/presentation/lockable.h"

Q_MOC_INCLUDE("screens/presentation/widgets/input_focus_tint.h")
Q_MOC_INCLUDE("screens/presentation/widgets/themed_button.h")
Q_MOC_INCLUDE("uikit/ui_transition.h")

namespace keyfold {

class InputFocusTint;
class ThemedButton;
class UiTransition;

/// Asks for an e-mail address, and takes only a valid one. Return confirms.
class TextInputDialog : public keyfold::View, public Lockable {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::UiTransition* transition MEMBER transition_ REQUIRED)
    Q_PROPERTY(keyfold::InputFocusTint* input MEMBER input_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* confirmButton MEMBER confirm_button_ REQUIRED)
    Q_PROPERTY(keyfold::UiTransition* hint MEMBER hint_ REQUIRED)
    Q_PROPERTY(keyfold::UiTransition* error MEMBER error_ REQUIRED)

public:
    using View::View;

    void SetOnConfirm(std::function<void(const QString&)> on_confirm) { on_confirm_ = std::move(on_confirm); }

    /// Shows from the start with the text that the input holds, which has the keyboard.
    void Show();
    void Hide(std::function<void()> on_hidden = {});
    [[nodiscard]] bool IsOpen() const { return IsActive(); }
    /// Hides at once, dropping the callback of a `Hide`, and empties the input.
    void Reset();

    void CloseForLock() override { Reset(); }

private:
    void Awake() override;
    void OnConfirm();
    void OnTextChanged();

    UiTransition* transition_ = nullptr;
    InputFocusTint* input_ = nullptr;
    ThemedButton* confirm_button_ = nullptr;
    UiTransition* hint_ = nullptr;
    UiTransition* error_ = nullptr;

    std::function<void(const QString&)> on_confirm_;
};

}  // namespace keyfold
