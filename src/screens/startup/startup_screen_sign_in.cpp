// The three ways to sign in, and the rest of the first run.
#include <QKeyEvent>
#include <QQuickWindow>

#include "screens/lock/security/security_mode_panel.h"
#include "screens/lock/sign_in/email_code_panel.h"
#include "screens/lock/sign_in/password_unlock_dialog.h"
#include "screens/lock/sign_in/text_input_dialog.h"
#include "screens/presentation/message_dialog.h"
#include "screens/presentation/widgets/themed_button.h"
#include "screens/presentation/widgets/two_option_switch.h"
#include "screens/startup/startup_screen.h"
#include "screens/sync/sync_mode_panel.h"
#include "vault/vault_services.h"

namespace keyfold {

void StartupScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && back_button_->IsActive())
        BackToAddress();
    else
        event->ignore();
}

bool StartupScreen::eventFilter(QObject* /*watched*/, QEvent* event) {
    if (event->type() != QEvent::KeyPress || (step_ != Step::Booting && step_ != Step::Unlocking))
        return false;
    // While the splash and the overlay cover everything, no item takes the keys, and they would be lost.
    const QQuickItem* focus = window()->activeFocusItem();
    if (focus != nullptr && focus != window()->contentItem())
        return false;
    const QString typed = TypedAheadKeys::Typed(static_cast<const QKeyEvent&>(*event));
    if (typed.isEmpty())
        return false;
    TypeAhead(typed);
    return true;
}

void StartupScreen::HoldKeysForSignIn(const QString& typed) {
    typed_ahead_ = typed;
    // A message that is shown meanwhile needs its keys.
    held_keys_.emplace(*window(), [this] { return !dialog_->AwaitsAnswer(); });
}

void StartupScreen::TypeAhead(const QString& text) {
    // Until the sign-in input takes the keyboard, what the user types comes here.
    if (step_ == Step::Booting)
        typed_ahead_ += text;
    else if (password_dialog_->IsOpen())
        password_dialog_->TypeAhead(text);
    else if (code_panel_->IsOpen())
        code_panel_->TypeAhead(text);
}

bool StartupScreen::Advance(Step from, Step next) {
    if (step_ != from)
        return false;
    step_ = next;
    back_button_->SetActive(next == Step::FirstCode);
    return true;
}

void StartupScreen::Route() {
    AppRecord& record = *vault_->state.GetRecord();
    Advance(Step::Booting, record.name.empty() ? Step::Address : Step::Unlocking);
    if (step_ == Step::Address)
        address_dialog_->Show();
    else if (record.GetLockMode() == LockMode::AppPassword)
        password_dialog_->Open(QString::fromStdString(record.name), record.app_password.value_or(""));
    else
        OpenEmailCodeForName();
    if (step_ == Step::Unlocking)
        TypeAhead(std::exchange(typed_ahead_, {}));
    typed_ahead_.clear();
    language_switch_->Show();
}

void StartupScreen::OnNameSubmitted(const QString& address) {
    if (!Advance(Step::Address, Step::FirstCode))
        return;
    // In memory alone until a code has proved it: saved, a mistyped address would lock the user out.
    vault_->state.GetRecord()->SetName(address.toStdString());
    address_dialog_->Hide([this] { OpenEmailCodeForName(); });
}

void StartupScreen::OpenEmailCodeForName() {
    code_panel_->Open(QString::fromStdString(vault_->state.GetRecord()->name));
}

void StartupScreen::BackToAddress() {
    if (!Advance(Step::FirstCode, Step::Address))
        return;
    code_panel_->CloseForLock();
    vault_->state.GetRecord()->SetName({});
    address_dialog_->Show();
}

void StartupScreen::UseEmailCodeInstead() {
    if (step_ != Step::Unlocking)
        return;
    password_dialog_->Hide();
    OpenEmailCodeForName();
}

void StartupScreen::OnSignedIn() {
    AppRecord& record = *vault_->state.GetRecord();
    const Step next = record.app_password ? Step::Entering : Step::SecurityMode;
    if (!Advance(Step::FirstCode, next) && !Advance(Step::Unlocking, next))
        return;
    code_panel_->Hide();
    password_dialog_->Hide();
    if (next == Step::Entering) {
        StartRoutine(PostSignInSyncRoutine());
        return;
    }
    // The user may choose another target now, and the switch must be free to upload.
    sync_.reset();
    record.SetLockMode(LockMode::EmailCode);
    record.SetSecretText("");
    security_panel_->Show();
}

void StartupScreen::OnSecurityModeChosen() {
    if (!Advance(Step::SecurityMode, Step::SyncTarget))
        return;
    security_panel_->Close();
    sync_panel_->Open();
}

void StartupScreen::OnSyncModeClosed() {
    if (!Advance(Step::SyncTarget, Step::Entering))
        return;
    sync_panel_->Close();
    sync_.emplace(*vault_);
    StartRoutine(PostSignInSyncRoutine());
}

}  // namespace keyfold
