/*
 * Runs the settings screen from activation to leaving. Awake wires the buttons and panels;
 * OnEnable refills the labels, hides the sub-panels and slides the screen in behind a shield,
 * which OnShown takes down. OnBack closes an open sub-panel or starts leaving. Close then begins
 * the save, and SaveAndLeave waits for its result after the slide, before the screen is
 * deactivated.
 */
#include "screens/settings/settings_screen.h"

#include "scene/scroll_view.h"
#include "screens/entries/entry_list_screen.h"
#include "screens/lock/password_strength.h"
#include "screens/lock/security/password_strength_meter.h"
#include "screens/lock/security/security_mode_panel.h"
#include "screens/presentation/busy_overlay.h"
#include "screens/presentation/characters/character_image.h"
#include "screens/presentation/characters/character_picker.h"
#include "screens/presentation/message_dialog.h"
#include "screens/presentation/theme/theme_colors.h"
#include "screens/presentation/widgets/themed_button.h"
#include "screens/presentation/widgets/two_option_switch.h"
#include "screens/settings/auto_lock_interval_slider.h"
#include "screens/startup/auto_lock_watchdog.h"
#include "screens/sync/sync_mode_panel.h"
#include "uikit/ui_transition.h"
#include "vault/local/user_preferences.h"
#include "vault/vault_services.h"

namespace keyfold {
namespace {

constexpr Duration kPauseBeforeSave = 150ms;

}  // namespace

void SettingsScreen::Awake() {
    back_button_->SetOnClick([this] { OnBack(); });
    sync_target_button_->SetOnClick([this] { OpenSyncModePanel(); });
    security_button_->SetOnClick([this] { OpenSecurityPanel(); });
    character_button_->SetOnClick([this] { OpenCharacterPicker(); });
    export_button_->SetOnClick([this] { StartRoutine(OnExport()); });
    import_button_->SetOnClick([this] { StartRoutine(OnImport()); });
    new_vault_id_button_->SetOnClick([this] { StartRoutine(OnNewVaultId()); });
    sign_out_button_->SetOnClick([this] { StartRoutine(OnSignOut()); });
    // Getter and callback have to be in place before the switch starts, because it then asks the
    // one and reports to the other at once.
    dark_switch_->SetGetter([this] { return IsDarkMode(); });
    dark_switch_->SetOnChanged([this](int option) { OnDarkModeChanged(option != 0); });
    // Only a choice made on the slider gets here. Refreshing it raises no intervalChanged, so
    // opening the screen does not restart the watchdog.
    connect(auto_lock_slider_, &AutoLockIntervalSlider::intervalChanged, this,
            [this] { watchdog_->Restart(); });

    sync_panel_->SetAfterMerge([this] { ShowAllEntries(); });
    connect(sync_panel_, &SyncModePanel::closed, this, &SettingsScreen::RefreshVersionLabel);
    connect(sync_panel_, &SyncModePanel::closed, this, &SettingsScreen::RefreshProviderIndicators);
    connect(security_panel_, &SecurityModePanel::lockModeChanged, this,
            &SettingsScreen::RefreshLockModeLabel);
    character_picker_->SetOnCharacterChanged([this] { RefreshCharacterLabels(); });
}

void SettingsScreen::OnEnable() {
    // The app state has to hold a record by the time the screen is activated, as its name is read
    // at once.
    account_label_->SetText(QString::fromStdString(vault_->state.GetRecord()->name));
    RefreshProviderIndicators();
    RefreshLockModeLabel();
    RefreshCharacterLabels();
    RefreshVersionLabel();

    sync_panel_->SetLocked(false);
    security_panel_->Open(/*first_run=*/false);
    // Progress 0 hides a panel without a slide, so one left open last time does not reappear. It
    // is set after Open, so the security panel ends up hidden as well.
    sync_panel_->SetProgress(0);
    security_panel_->SetProgress(0);
    password_panel_->SetProgress(0);
    character_picker_->SetProgress(0);

    content_->SetOffset(0);
    SetShield(true);
    transition_->ShowFromStart([this] { OnShown(); });
}

void SettingsScreen::OnShown() {
    SetShield(false);
    // Waits for the end of the slide, as the list lies beneath the incoming screen until then.
    entry_list_->SetActive(false);
    forceActiveFocus();
}

void SettingsScreen::OnDisable() {
    SetShield(true);
    // Drops a save that SaveAndLeave never collected, for instance when a lock cut the slide
    // short. Otherwise the next leaving would wait for that old task.
    saving_.reset();
}

void SettingsScreen::SetShield(bool up) {
    shield_->SetActive(up);
    back_button_->SetActive(!up);
}

void SettingsScreen::OpenSyncModePanel() {
    sync_panel_->Open();
}

void SettingsScreen::OpenSecurityPanel() {
    security_panel_->Show();
}

void SettingsScreen::OpenCharacterPicker() {
    character_image_->Hide();
    character_picker_->Show();
}

void SettingsScreen::ShowAllEntries() {
    entry_list_->ShowAllEntries();
}

// The order matters when two panels are open. The password panel is asked before the security
// panel, or else the latter would close first and the check of the password's strength would be
// passed over.
void SettingsScreen::OnBack() {
    if (sync_panel_->IsOpen()) {
        sync_panel_->Close();
    } else if (password_panel_->IsOpen()) {
        OnBackFromPassword();
    } else if (security_panel_->IsOpen()) {
        security_panel_->Close();
    } else if (character_picker_->IsOpen()) {
        character_image_->Show();
        character_picker_->Hide();
    } else {
        Close();
    }
}

// An empty password closes both panels. One that scores below kWeak stays open until the dialog is
// answered. Any other closes the password panel alone and leaves the security panel open.
void SettingsScreen::OnBackFromPassword() {
    if (password_panel_->IsEmpty()) {
        security_panel_->Hide();
    } else if (password_panel_->GetScore() < PasswordStrength::kWeak) {
        dialog_->SetOnChoice([this](MessageChoice choice) { OnWeakPasswordAnswer(choice); });
        dialog_->Show(MessageId::ConfirmWeakPassword);
        return;
    }
    ClosePasswordPanel();
}

void SettingsScreen::OnWeakPasswordAnswer(MessageChoice choice) {
    if (choice == MessageChoice::First)
        ClosePasswordPanel();
    else
        password_panel_->RequestFocus();
}

void SettingsScreen::ClosePasswordPanel() {
    security_panel_->RefreshWarning();
    password_panel_->Hide();
}

void SettingsScreen::Close() {
    SetShield(true);
    entry_list_->SetActive(true);
    // The file is written during the slide, so that a crash soon after leaving loses nothing.
    if (vault_->state.GetRecord()->IsDirty())
        saving_ = vault_->local.SaveAsync();
    // Slide and save run side by side. With nothing changed, saving_ stays empty and SaveAndLeave
    // merely pauses before it deactivates the screen.
    transition_->Hide([this] { StartRoutine(SaveAndLeave()); });
}

Routine SettingsScreen::SaveAndLeave() {
    co_await Wait(kPauseBeforeSave);
    // Taking the task out leaves saving_ empty, so it is awaited once at most.
    if (std::optional<Task<VaultStatus>> saving = std::exchange(saving_, std::nullopt)) {
        if (const VaultStatus status = co_await overlay_->RunRoutine(BusyLayout::Working, std::move(*saving));
            status != VaultStatus::Ok)
            co_await dialog_->ShowAndWait(SaveFailureMessage(status));
    }
    // Has to come last: deactivating the screen ends its routines, and a failure message must have
    // been answered before that.
    SetActive(false);
}

void SettingsScreen::CloseForLock() {
    character_picker_->SetProgress(0);
    SetActive(false);
}

bool SettingsScreen::IsDarkMode() const {
    // When no preferences are available, the default PreferenceValues decide.
    return preferences_->GetValuesCopy().value_or(PreferenceValues()).dark_mode == DarkMode::On;
}

// Also runs when the switch starts, with the stored mode, and so applies the theme without any
// click. SetDark comes before ApplyAll, which would otherwise recolour for the old mode.
void SettingsScreen::OnDarkModeChanged(bool dark) {
    theme_->SetDark(dark);
    theme_->ApplyAll();
    character_picker_->RefreshItems();
    preferences_->SetOption(dark ? DarkMode::On : DarkMode::Off);
}

}  // namespace keyfold
