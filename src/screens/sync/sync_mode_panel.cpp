#include "screens/sync/sync_mode_panel.h"

#include "platform/url.h"
#include "scene/stage.h"
#include "screens/presentation/busy_overlay.h"
#include "screens/presentation/language/localization.h"
#include "screens/presentation/language/text_field_adapter.h"
#include "screens/presentation/message_dialog.h"
#include "screens/presentation/widgets/canvas_group_toggle.h"
#include "screens/presentation/widgets/themed_button.h"
#include "screens/presentation/widgets/toggle.h"
#include "screens/sync/auto_sync_runner.h"
#include "screens/sync/remote_folder_settings_panel.h"
#include "screens/sync/sync_cause_text.h"
#include "screens/texts.h"
#include "sync/cloud/cloud_providers.h"
#include "sync/switch/target_switch.h"
#include "uikit/ui_transition.h"

namespace keyfold {
namespace {

int RowOf(SyncMode mode) {
    return static_cast<int>(mode);
}

std::optional<MessageId> FailureMessage(SwitchResult result) {
    switch (result) {
    case SwitchResult::TransferFailed:
        return MessageId::TransferFailed;
    case SwitchResult::CopyDamaged:
        return MessageId::RemoteCopyDamaged;
    case SwitchResult::OtherAccount:
        return MessageId::ForeignAccount;
    case SwitchResult::WriteFailed:
        return MessageId::LocalFileFailed;
    case SwitchResult::TooManyEntries:
        return MessageId::SyncOverfills;
    case SwitchResult::Switched:
    case SwitchResult::Merged:
    case SwitchResult::NotStarted:
        break;
    }
    return std::nullopt;
}

Task<VaultStatus> EndOf(Task<SwitchResult> running) {
    co_await running;
    co_return VaultStatus::Ok;
}

}  // namespace

void SyncModePanel::Awake() {
    for (int row = 0; row < rows_.size(); ++row) {
        const auto mode = static_cast<SyncMode>(row);
        rows_[row]->SetOnClick([this, mode] { SwitchTo(mode); });
        connect(toggles_[row], &Toggle::valueChanged, this, [this, mode](bool on) { OnToggled(mode, on); });
    }
    NameProviders();

    folder_settings_button_->SetOnClick([this] { folder_panel_->LoadFields(); });
    folder_panel_->SetAfterTest([this] { SwitchTo(SyncMode::TargetFolder); });
    folder_panel_->SetOnMove([this](RemoteFolderAccount account) {
        std::string moved_from = switch_->Folder().GetAccount().url;
        std::string moved_to = account.url;
        StartRoutine(SwitchRoutine(switch_->MoveFolder(std::move(account)), std::move(moved_from),
                                   std::move(moved_to)));
    });
    connect(folder_panel_, &RemoteFolderSettingsPanel::accountChanged, this,
            &SyncModePanel::RefreshFolderAddress);
}

void SyncModePanel::NameProviders() {
    for (const SyncMode mode : {SyncMode::TargetA, SyncMode::TargetB, SyncMode::TargetC}) {
        const ProviderSettings& provider = SettingsOf(*clouds_, mode);
        titles_[RowOf(mode)]->Get<TextFieldAdapter>()->SetText(QString::fromStdString(provider.display_name));
        if (!provider.IsConfigured()) {
            details_[RowOf(mode)]->Get<TextFieldAdapter>()->SetText(Texts::kTargetNotConfigured);
            rows_[RowOf(mode)]->Get<CanvasGroupToggle>()->SetEnabled(false);
        }
    }
}

bool SyncModePanel::CanChoose(SyncMode mode) const {
    const bool cloud = mode == SyncMode::TargetA || mode == SyncMode::TargetB || mode == SyncMode::TargetC;
    return !cloud || SettingsOf(*clouds_, mode).IsConfigured();
}

void SyncModePanel::SetLocked(bool locked, std::function<void()> on_confirm) {
    confirm_button_->SetActive(locked);
    confirm_button_->SetOnClick(locked ? std::move(on_confirm) : nullptr);
    folder_panel_->ShowOwnBackButton(locked);
}

void SyncModePanel::Open() {
    runner_->SetPaused(true);
    transition_->ShowFromStart();
    forceActiveFocus();
}

void SyncModePanel::Close() {
    if (folder_panel_->IsOpen())
        folder_panel_->Close();
    else
        CloseSelf();
}

void SyncModePanel::CloseSelf() {
    runner_->SetPaused(false);
    Q_EMIT closed();
    transition_->Hide();
}

Task<> SyncModePanel::Hidden() {
    if (!IsOpen())
        co_return;
    if (!closing_)
        closing_.emplace(GetStage().GetScheduler());
    co_await closing_->GetTask();
}

void SyncModePanel::OnDisable() {
    if (closing_)
        std::exchange(closing_, std::nullopt)->Resolve();
}

void SyncModePanel::SetProgress(float progress) {
    folder_panel_->ResetHidden();
    transition_->SetProgress(progress);
}

void SyncModePanel::CloseForLock() {
    runner_->SetPaused(false);
    SetProgress(0);
}

void SyncModePanel::Refresh() {
    SelectRow(switch_->GetStoredMode(), /*highlight=*/false);
    RefreshFolderAddress();
}

void SyncModePanel::RefreshFolderAddress() {
    const QString address = QString::fromStdString(Url::Redact(switch_->Folder().GetAccount().url));
    folder_address_->Get<TextFieldAdapter>()->SetText(
        switch_->Folder().IsConfigured() ? address : Texts::kFolderNotSetUp);
}

void SyncModePanel::SelectRow(SyncMode mode, bool highlight) {
    current_mode_ = mode;
    // Without a target there is no synced copy to delete.
    details_[RowOf(SyncMode::TargetNone)]->Get<TextFieldAdapter>()->SetText(
        mode == SyncMode::TargetNone ? Texts::kTargetNoneDetailUnsynced : Texts::kTargetNoneDetail);
    suppress_ = true;
    for (int row = 0; row < toggles_.size(); ++row)
        toggles_[row]->SetOn(row == RowOf(mode));
    suppress_ = false;
    if (highlight)
        rows_[RowOf(mode)]->Highlight();
}

void SyncModePanel::OnToggled(SyncMode mode, bool on) {
    if (suppress_)
        return;
    SelectRow(current_mode_, /*highlight=*/false);
    if (on)
        SwitchTo(mode);
}

void SyncModePanel::SwitchTo(SyncMode mode) {
    // A provider without its client settings could only fail to sign in.
    if ((mode == current_mode_ && !switch_->CanChooseAgain()) || !CanChoose(mode))
        return;
    if (mode == SyncMode::TargetFolder && !switch_->Folder().IsConfigured())
        folder_panel_->LoadFields();
    else
        StartRoutine(SwitchRoutine(switch_->SwitchTo(mode)));
}

Routine SyncModePanel::SwitchRoutine(Task<SwitchResult> running, std::optional<std::string> moved_from,
                                     std::string moved_to) {
    co_await overlay_->RunRoutine(BusyLayout::Transfer, EndOf(running));
    const SwitchResult result = co_await running;
    // The user has left the new address behind, and learns here that the old one is still the one in use.
    if (moved_from && result == SwitchResult::TransferFailed) {
        co_await dialog_->ShowAndWait(MessageId::FolderNotMoved,
                                      {QString::fromStdString(Url::Redact(moved_to)),
                                       CauseText(*localization_, switch_->FailureCause()),
                                       QString::fromStdString(Url::Redact(*moved_from))});
        co_return;
    }
    if (const std::optional<MessageId> failure = FailureMessage(result)) {
        co_await dialog_->ShowAndWait(*failure);
        co_return;
    }
    if (result == SwitchResult::NotStarted)
        co_return;
    if (result == SwitchResult::Merged && after_merge_)
        after_merge_();
    SelectRow(switch_->GetStoredMode(), /*highlight=*/true);
    RefreshFolderAddress();
}

}  // namespace keyfold
