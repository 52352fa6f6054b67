#pragma once

#include <functional>

#include "scene/component.h"
#include "screens/presentation/lockable.h"

Q_MOC_INCLUDE("scene/graphic.h")
Q_MOC_INCLUDE("screens/lock/external/external_status_wait.h")
Q_MOC_INCLUDE("screens/presentation/widgets/themed_button.h")
Q_MOC_INCLUDE("uikit/ui_transition.h")

namespace keyfold {

class ExternalStatusWait;
class TextGraphic;
class ThemedButton;
class UiTransition;

/// Waits for the external unlock, with buttons to try again and to give up. Its host hides it.
class StatusWaitDialog : public keyfold::View, public Lockable {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::UiTransition* transition MEMBER transition_ REQUIRED)
    Q_PROPERTY(keyfold::TextGraphic* statusText MEMBER status_text_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* checkButton MEMBER check_button_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* cancelButton MEMBER cancel_button_ REQUIRED)
    Q_PROPERTY(keyfold::ExternalStatusWait* externalWait MEMBER external_wait_ REQUIRED)

public:
    using View::View;

    void SetOnSuccess(std::function<void()> on_success) { on_success_ = std::move(on_success); }
    void SetOnCancel(std::function<void()> on_cancel) { on_cancel_ = std::move(on_cancel); }

    /// An empty message leaves the status text as it is.
    void Show(const QString& message);
    void Hide();
    /// Clears the status text and starts the wait.
    void Begin();
    void StartWait();

    void CloseForLock() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Awake() override;
    void OnCancel();

    UiTransition* transition_ = nullptr;
    TextGraphic* status_text_ = nullptr;
    ThemedButton* check_button_ = nullptr;
    ThemedButton* cancel_button_ = nullptr;
    ExternalStatusWait* external_wait_ = nullptr;

    std::function<void()> on_success_;
    std::function<void()> on_cancel_;
};

}  // namespace keyfold
