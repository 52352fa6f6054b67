#pragma once

#include <functional>

#include "scene/component.h"
#include "screens/presentation/lockable.h"

Q_MOC_INCLUDE("scene/graphic.h")
Q_MOC_INCLUDE("screens/lock/code/code_countdown.h")
Q_MOC_INCLUDE("screens/lock/code/email_verification.h")
Q_MOC_INCLUDE("screens/presentation/message_dialog.h")
Q_MOC_INCLUDE("screens/presentation/widgets/input_focus_tint.h")
Q_MOC_INCLUDE("uikit/ui_transition.h")

namespace keyfold {

class CodeCountdown;
class EmailVerification;
class InputFocusTint;
class MessageDialog;
class TextGraphic;
class UiTransition;

/// Signs the user in with a code that it mails to the account address.
class EmailCodePanel : public keyfold::View, public Lockable {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::UiTransition* transition MEMBER transition_ REQUIRED)
    Q_PROPERTY(keyfold::TextGraphic* addressLabel MEMBER address_label_ REQUIRED)
    Q_PROPERTY(keyfold::InputFocusTint* input MEMBER input_ REQUIRED)
    Q_PROPERTY(keyfold::CodeCountdown* countdown MEMBER countdown_ REQUIRED)
    Q_PROPERTY(keyfold::Node* firstAttention MEMBER first_attention_ REQUIRED)
    Q_PROPERTY(keyfold::Node* secondAttention MEMBER second_attention_ REQUIRED)
    /// Says that a typed code is wrong, until the next keystroke.
    Q_PROPERTY(keyfold::Node* wrongCodeNote MEMBER wrong_code_note_ REQUIRED)
    Q_PROPERTY(keyfold::EmailVerification* verification MEMBER verification_ REQUIRED)
    Q_PROPERTY(keyfold::MessageDialog* messageDialog MEMBER message_dialog_ REQUIRED)

public:
    using View::View;

    void SetOnSuccess(std::function<void()> on_success) { on_success_ = std::move(on_success); }

    /// Shows the panel and sends a code, unless one is pending. An empty address stands for the last one.
    void Open(const QString& address);
    void Hide();
    [[nodiscard]] bool IsOpen() const { return IsActive(); }
    /// Keys that were typed before the input was shown.
    void TypeAhead(const QString& text);

    /// Forgets the address and withdraws its code.
    void CloseForLock() override;

private:
    void Awake() override;
    void OnEnable() override;

    void SendCode();
    void OnResend();
    void OnCodeChanged(const QString& text);
    Routine ReportFailedSend();
    Routine CrossFadeAttention();
    Routine FadeAttention(qreal from, qreal to);
    /// At 0 only the first graphic is seen, at 1 only the second.
    void BlendAttention(qreal share);

    UiTransition* transition_ = nullptr;
    TextGraphic* address_label_ = nullptr;
    InputFocusTint* input_ = nullptr;
    CodeCountdown* countdown_ = nullptr;
    Node* first_attention_ = nullptr;
    Node* second_attention_ = nullptr;
    Node* wrong_code_note_ = nullptr;
    EmailVerification* verification_ = nullptr;
    MessageDialog* message_dialog_ = nullptr;

    std::function<void()> on_success_;
    QString address_;
};

}  // namespace keyfold
