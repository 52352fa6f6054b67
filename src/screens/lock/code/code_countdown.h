#pragma once

#include <functional>

#include "scene/component.h"

Q_MOC_INCLUDE("scene/graphic.h")
Q_MOC_INCLUDE("scene/image_graphic.h")
Q_MOC_INCLUDE("screens/lock/code/email_verification.h")
Q_MOC_INCLUDE("screens/presentation/widgets/themed_button.h")
Q_MOC_INCLUDE("uikit/ui_transition.h")

namespace keyfold {

class EmailVerification;
class ImageGraphic;
class Localization;
class TextGraphic;
class ThemedButton;
class UiTransition;

/// Shows how long a code is still good, and in its place a button to ask for another once it is not.
class CodeCountdown : public keyfold::View {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::EmailVerification* verification MEMBER verification_ REQUIRED)
    Q_PROPERTY(keyfold::UiTransition* countdownGroup MEMBER countdown_group_ REQUIRED)
    Q_PROPERTY(keyfold::UiTransition* resendGroup MEMBER resend_group_ REQUIRED)
    Q_PROPERTY(keyfold::ImageGraphic* fill MEMBER fill_ REQUIRED)
    Q_PROPERTY(keyfold::TextGraphic* label MEMBER label_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* resendButton MEMBER resend_button_ REQUIRED)

public:
    using View::View;

    void SetOnResend(std::function<void()> on_resend);

    /// Follows the verification's countdown to its end.
    void Restart();
    /// Shows the countdown if one runs and the button otherwise, without a fade.
    void Snap();
    /// Leaves what is shown as it is.
    void Stop() { routine_.Stop(); }

private:
    Routine Run();
    void Display(std::chrono::seconds seconds);

    Service<Localization> localization_{this};
    EmailVerification* verification_ = nullptr;
    UiTransition* countdown_group_ = nullptr;
    UiTransition* resend_group_ = nullptr;
    ImageGraphic* fill_ = nullptr;
    TextGraphic* label_ = nullptr;
    ThemedButton* resend_button_ = nullptr;

    RoutineHandle routine_;
};

}  // namespace keyfold
