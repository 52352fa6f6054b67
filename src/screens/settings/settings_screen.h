/*
 * Joins the widgets of the settings screen to the vault, sync and theme services. The scene fills
 * the widget pointers through required properties, while the services come through their own
 * handles. Buttons open a sub-panel, which OnBack closes again, or start a routine that asks,
 * works under the busy overlay and reports in a dialog. There are separate ways out for leaving,
 * locking and signing out, and all of them end in deactivating the screen, where OnDisable resets
 * the shield and saving_.
 */
#pragma once

#include "platform/task.h"
#include "scene/component.h"
#include "screens/presentation/lockable.h"
#include "screens/presentation/message_id.h"
#include "vault/vault_status.h"

// The code that moc generates needs the full types behind the property pointers. These lines give
// them to that code alone, so whoever includes this header gets by with the forward declarations
// below.
Q_MOC_INCLUDE("scene/graphic.h")
Q_MOC_INCLUDE("scene/scroll_view.h")
Q_MOC_INCLUDE("screens/entries/entry_list_screen.h")
Q_MOC_INCLUDE("screens/lock/security/password_strength_meter.h")
Q_MOC_INCLUDE("screens/lock/security/security_mode_panel.h")
Q_MOC_INCLUDE("screens/presentation/busy_overlay.h")
Q_MOC_INCLUDE("screens/presentation/characters/character_image.h")
Q_MOC_INCLUDE("screens/presentation/characters/character_picker.h")
Q_MOC_INCLUDE("screens/presentation/message_dialog.h")
Q_MOC_INCLUDE("screens/presentation/widgets/themed_button.h")
Q_MOC_INCLUDE("screens/presentation/widgets/two_option_switch.h")
Q_MOC_INCLUDE("screens/settings/auto_lock_interval_slider.h")
Q_MOC_INCLUDE("screens/startup/auto_lock_watchdog.h")
Q_MOC_INCLUDE("screens/sync/auto_sync_runner.h")
Q_MOC_INCLUDE("screens/sync/sync_mode_panel.h")
Q_MOC_INCLUDE("uikit/ui_transition.h")

namespace keyfold {

class AutoLockIntervalSlider;
class AutoLockWatchdog;
class AutoSyncRunner;
class BusyOverlay;
class CharacterCatalog;
class CharacterImage;
class CharacterPicker;
class EntryListScreen;
class Localization;
class MessageDialog;
class PasswordStrengthMeter;
class ScrollView;
class SecurityModePanel;
class SyncModePanel;
class TargetSwitch;
class TextGraphic;
class ThemeColors;
class ThemedButton;
class TwoOptionSwitch;
class UiTransition;
class UserPreferences;
class VaultServices;
struct CloudSettings;

/// The screen that opens over the entry list when it is activated. Leaving it saves what was changed.
class SettingsScreen : public keyfold::View, public keyfold::Lockable {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::UiTransition* transition MEMBER transition_ REQUIRED)
    Q_PROPERTY(keyfold::ScrollView* content MEMBER content_ REQUIRED)
    Q_PROPERTY(keyfold::Node* shield MEMBER shield_ REQUIRED)

    Q_PROPERTY(keyfold::TextGraphic* accountLabel MEMBER account_label_ REQUIRED)
    Q_PROPERTY(keyfold::TextGraphic* syncTargetLabel MEMBER sync_target_label_ REQUIRED)
    Q_PROPERTY(keyfold::TextGraphic* lockModeLabel MEMBER lock_mode_label_ REQUIRED)
    Q_PROPERTY(keyfold::TextGraphic* characterNameLabel MEMBER character_name_label_ REQUIRED)
    Q_PROPERTY(keyfold::TextGraphic* characterDescriptionLabel MEMBER character_description_label_ REQUIRED)
    Q_PROPERTY(keyfold::TextGraphic* versionLabel MEMBER version_label_ REQUIRED)

    Q_PROPERTY(keyfold::ThemedButton* syncTargetButton MEMBER sync_target_button_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* securityButton MEMBER security_button_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* characterButton MEMBER character_button_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* exportButton MEMBER export_button_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* importButton MEMBER import_button_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* newVaultIdButton MEMBER new_vault_id_button_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* signOutButton MEMBER sign_out_button_ REQUIRED)
    Q_PROPERTY(keyfold::AutoLockIntervalSlider* autoLockSlider MEMBER auto_lock_slider_ REQUIRED)
    Q_PROPERTY(keyfold::TwoOptionSwitch* darkSwitch MEMBER dark_switch_ REQUIRED)

    Q_PROPERTY(keyfold::Node* startupScreen MEMBER startup_screen_ REQUIRED)
    Q_PROPERTY(keyfold::EntryListScreen* entryList MEMBER entry_list_ REQUIRED)
    Q_PROPERTY(keyfold::CharacterImage* characterImage MEMBER character_image_ REQUIRED)
    Q_PROPERTY(keyfold::SyncModePanel* syncPanel MEMBER sync_panel_ REQUIRED)
    Q_PROPERTY(keyfold::SecurityModePanel* securityPanel MEMBER security_panel_ REQUIRED)
    Q_PROPERTY(keyfold::PasswordStrengthMeter* passwordPanel MEMBER password_panel_ REQUIRED)
    Q_PROPERTY(keyfold::CharacterPicker* characterPicker MEMBER character_picker_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* backButton MEMBER back_button_ REQUIRED)
    Q_PROPERTY(keyfold::AutoLockWatchdog* watchdog MEMBER watchdog_ REQUIRED)
    Q_PROPERTY(keyfold::AutoSyncRunner* runner MEMBER runner_ REQUIRED)
    Q_PROPERTY(keyfold::MessageDialog* dialog MEMBER dialog_ REQUIRED)
    Q_PROPERTY(keyfold::BusyOverlay* overlay MEMBER overlay_ REQUIRED)

public:
    using View::View;

    /// Closes the topmost sub-panel, or else the screen.
    void OnBack();
    // Starts leaving, whichever sub-panels are open. It returns before the screen is gone, since
    // the slide and the save are still running.
    void Close();

    // Run on activation and again when the sync panel closes, because the target may have changed
    // there.
    void RefreshProviderIndicators();
    // Run on activation and each time the security panel reports another lock mode.
    void RefreshLockModeLabel();
    // Run on activation and after a change in the character picker.
    void RefreshCharacterLabels();
    /// Refreshes the auto-lock slider too.
    void RefreshVersionLabel();

    // Leaves at once: no slide, no new save and no message. Unlike Close, it does not turn the
    // entry list back on.
    void CloseForLock() override;

private:
    // Only wires handlers. What depends on the record is read in OnEnable, so each activation
    // shows the current values.
    void Awake() override;
    void OnEnable() override;
    // Puts the shield back up, so the next activation starts out covered.
    void OnDisable() override;
    // Called by the transition at the end of the slide in. Until then neither the shield nor the
    // entry list may be switched off.
    void OnShown();
    /// Keeps all input away while the screens change.
    void SetShield(bool up);
    // Started when the slide out has ended. It tells of a failed save, yet the screen closes all
    // the same.
    Routine SaveAndLeave();

    void OpenSyncModePanel();
    void OpenSecurityPanel();
    void OpenCharacterPicker();
    void OnBackFromPassword();
    // First accepts the weak password and closes its panel; any other answer puts the keyboard
    // back in the field.
    void OnWeakPasswordAnswer(MessageChoice choice);
    void ClosePasswordPanel();
    void ShowAllEntries();

    // Answers the dark switch when it starts, so it has to reflect the stored preference and not
    // the theme's state.
    [[nodiscard]] bool IsDarkMode() const;
    void OnDarkModeChanged(bool dark);

    // False as well when there is no record.
    [[nodiscard]] bool HasSyncTarget() const;
    // These four are started by button clicks and do nothing when the user answers Second. Export
    // and import also stop early without a sync target.
    Routine OnExport();
    Routine OnImport();
    Routine OnNewVaultId();
    Routine OnSignOut();
    // A Task and not a Routine, because the busy overlay runs it and hands its status back to
    // OnSignOut.
    Task<VaultStatus> SignOut();
    // Hands over to the startup screen when the slide out has ended.
    void OnSignedOut();

    // The way to the record, the local save, the workbook, the merger and the sign-out.
    Service<VaultServices> vault_{this};
    // Renews the vault ID.
    Service<TargetSwitch> switch_{this};
    Service<CloudSettings> clouds_{this};
    // Holds the dark mode. It is set here as soon as the switch changes, independently of the save
    // on leaving.
    Service<UserPreferences> preferences_{this};
    Service<CharacterCatalog> characters_{this};
    Service<Localization> localization_{this};
    Service<ThemeColors> theme_{this};

    // Slides the whole screen. The callbacks given to it lead on to OnShown, SaveAndLeave or
    // OnSignedOut, so those steps depend on the slide reaching its end.
    UiTransition* transition_ = nullptr;
    ScrollView* content_ = nullptr;
    // SetShield switches it opposite to the back button: while one is active, the other is not.
    Node* shield_ = nullptr;

    TextGraphic* account_label_ = nullptr;
    TextGraphic* sync_target_label_ = nullptr;
    TextGraphic* lock_mode_label_ = nullptr;
    TextGraphic* character_name_label_ = nullptr;
    TextGraphic* character_description_label_ = nullptr;
    TextGraphic* version_label_ = nullptr;

    ThemedButton* sync_target_button_ = nullptr;
    ThemedButton* security_button_ = nullptr;
    ThemedButton* character_button_ = nullptr;
    ThemedButton* export_button_ = nullptr;
    ThemedButton* import_button_ = nullptr;
    ThemedButton* new_vault_id_button_ = nullptr;
    ThemedButton* sign_out_button_ = nullptr;
    AutoLockIntervalSlider* auto_lock_slider_ = nullptr;
    TwoOptionSwitch* dark_switch_ = nullptr;

    Node* startup_screen_ = nullptr;
    // Inactive while the settings fully cover it. Close turns it on again before the slide out, so
    // that it is there to be uncovered.
    EntryListScreen* entry_list_ = nullptr;
    // Hidden while the character picker is open; going back from the picker shows it again.
    CharacterImage* character_image_ = nullptr;
    SyncModePanel* sync_panel_ = nullptr;
    SecurityModePanel* security_panel_ = nullptr;
    PasswordStrengthMeter* password_panel_ = nullptr;
    CharacterPicker* character_picker_ = nullptr;
    ThemedButton* back_button_ = nullptr;
    // Restarted when the user picks another interval and stopped once a sign-out is confirmed.
    AutoLockWatchdog* watchdog_ = nullptr;
    // Started at the end of a sign-out, whether or not that succeeded.
    AutoSyncRunner* runner_ = nullptr;
    MessageDialog* dialog_ = nullptr;
    BusyOverlay* overlay_ = nullptr;

    /// Begun on leaving; its failure is told once the screen has slid out.
    std::optional<Task<VaultStatus>> saving_;
};

}  // namespace keyfold
