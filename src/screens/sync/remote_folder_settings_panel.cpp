#include "screens/sync/remote_folder_settings_panel.h"

#include "scene/text_field.h"
#include "screens/presentation/language/localization.h"
#include "screens/presentation/message_dialog.h"
#include "screens/presentation/widgets/themed_button.h"
#include "screens/texts.h"
#include "sync/folder/remote_folder_client.h"
#include "sync/switch/target_switch.h"
#include "uikit/ui_transition.h"

namespace keyfold {
namespace {

using Outcome = ConnectionTestResult::Outcome;

QString ReasonOf(const ConnectionTestResult& result, const Localization& localization) {
    if (result.outcome == Outcome::InvalidAddress)
        return localization.Translate(Texts::kFolderAddressInvalid);
    if (result.outcome == Outcome::InsecureAddress)
        return localization.Translate(Texts::kFolderAddressInsecure);
    const QString reason = QString::fromStdString(result.reason);
    if (result.outcome == Outcome::UntrustedCertificate)
        return FillPlaceholders(localization.Translate(Texts::kFolderCertificateUntrusted), {reason});
    return FillPlaceholders(localization.Translate(Texts::kFolderRefused), {reason});
}

}  // namespace

void RemoteFolderSettingsPanel::Awake() {
    url_input_->SetMaximumLength(RemoteFolderAccount::kLongestUrl);
    user_input_->SetMaximumLength(RemoteFolderAccount::kLongestUser);
    password_input_->SetMaximumLength(RemoteFolderAccount::kLongestPassword);
    test_button_->SetOnClick([this] { OnTestPressed(); });
    back_button_->SetOnClick([this] { Close(); });
    reveal_button_->SetOnClick([this] { password_input_->SetMasked(!password_input_->IsMasked()); });
    connect(url_input_, &TextField::submitted, user_input_, &TextField::Focus);
    connect(user_input_, &TextField::submitted, password_input_, &TextField::Focus);
    connect(password_input_, &TextField::submitted, test_button_, &ThemedButton::activate);
}

void RemoteFolderSettingsPanel::OnDisable() {
    editing_ = false;
    testing_note_->SetActive(false);
    password_input_->SetMasked(true);
    Fill({});
}

void RemoteFolderSettingsPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        Close();
    else
        event->ignore();
}

void RemoteFolderSettingsPanel::ShowOwnBackButton(bool shown) {
    back_button_->SetActive(shown);
}

void RemoteFolderSettingsPanel::LoadFields() {
    transition_->Show();
    editing_ = true;
    Fill(switch_->Folder().GetAccount());
    url_input_->Focus();
}

void RemoteFolderSettingsPanel::SaveFields() {
    RemoteFolderAccount account = EnteredAccount();
    if (switch_->IsMove(account)) {
        if (on_move_)
            on_move_(std::move(account));
    } else if (switch_->StoreFolderAccount(account)) {
        // No upload: a corrected password often follows a failed download, so the copy there is still unread.
        vault_->local.SaveLocallyAsync();
        Q_EMIT accountChanged();
    }
}

void RemoteFolderSettingsPanel::Close() {
    if (!std::exchange(editing_, false))
        return;
    test_.Stop();
    SaveFields();
    transition_->Hide();
}

void RemoteFolderSettingsPanel::ResetHidden() {
    transition_->SetProgress(0);
}

bool RemoteFolderSettingsPanel::CommitPendingInput() {
    return editing_ && switch_->StoreFolderAccount(EnteredAccount());
}

void RemoteFolderSettingsPanel::OnTestPressed() {
    if (!IsTesting())
        RestartRoutine(test_, TestConnection());
}

Routine RemoteFolderSettingsPanel::TestConnection() {
    const RemoteFolderAccount account = EnteredAccount();
    testing_note_->SetActive(true);
    const ConnectionTestResult result = co_await TestRemoteFolderConnection(*http_, account);
    testing_note_->SetActive(false);
    if (result.outcome != Outcome::Succeeded) {
        co_await dialog_->ShowAndWait(MessageId::ConnectionFailed,
                                      QStringList(ReasonOf(result, *localization_)));
        co_return;
    }

    // What was typed during the test has not passed it.
    Fill(account);
    co_await dialog_->ShowAndWait(MessageId::ConnectionSucceeded);
    Close();
    if (after_test_)
        after_test_();
}

RemoteFolderAccount RemoteFolderSettingsPanel::EnteredAccount() const {
    return {.url = url_input_->Text().trimmed().toStdString(),
            .user = user_input_->Text().trimmed().toStdString(),
            .password = password_input_->Text().toStdString()};
}

void RemoteFolderSettingsPanel::Fill(const RemoteFolderAccount& account) {
    url_input_->SetText(QString::fromStdString(account.url));
    user_input_->SetText(QString::fromStdString(account.user));
    password_input_->SetText(QString::fromStdString(account.password));
}

}  // namespace keyfold
