#pragma once

#include <functional>

#include "scene/component.h"
#include "screens/presentation/lockable.h"

Q_MOC_INCLUDE("screens/presentation/widgets/themed_button.h")
Q_MOC_INCLUDE("uikit/ui_transition.h")

namespace keyfold {

class AppState;
class ThemedButton;
class UiTransition;
enum class LockMode;

/// Sets the lock mode with one of two buttons. Its host hides it.
class LockModeDialog : public keyfold::View, public Lockable {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::UiTransition* transition MEMBER transition_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* passwordButton MEMBER password_button_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* emailButton MEMBER email_button_ REQUIRED)

public:
    using View::View;

    void SetOnChosen(std::function<void()> on_chosen) { on_chosen_ = std::move(on_chosen); }

    void Open();
    void Hide();

    void CloseForLock() override;

private:
    void Awake() override;
    void Choose(LockMode mode);

    Service<AppState> state_{this};
    UiTransition* transition_ = nullptr;
    ThemedButton* password_button_ = nullptr;
    ThemedButton* email_button_ = nullptr;

    std::function<void()> on_chosen_;
};

}  // namespace keyfold
