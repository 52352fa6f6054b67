// The boot: preferences, splash and the load of the vault.
#include "screens/startup/startup_screen.h"

#include <QQuickWindow>

#include "platform/product.h"
#include "scene/graphic.h"
#include "screens/lock/security/security_mode_panel.h"
#include "screens/lock/sign_in/email_code_panel.h"
#include "screens/lock/sign_in/password_unlock_dialog.h"
#include "screens/lock/sign_in/text_input_dialog.h"
#include "screens/presentation/busy_overlay.h"
#include "screens/presentation/characters/character_catalog.h"
#include "screens/presentation/language/language_switch.h"
#include "screens/presentation/language/localization.h"
#include "screens/presentation/message_dialog.h"
#include "screens/presentation/theme/theme_colors.h"
#include "screens/presentation/widgets/themed_button.h"
#include "screens/presentation/widgets/two_option_switch.h"
#include "screens/startup/auto_lock_watchdog.h"
#include "screens/startup/open_views.h"
#include "screens/sync/sync_mode_panel.h"
#include "uikit/input/input_actions.h"
#include "uikit/ui_transition.h"
#include "vault/format/vault_format.h"
#include "vault/local/user_preferences.h"
#include "vault/vault_services.h"

namespace keyfold {
namespace {

constexpr Duration kSplashTime = 1s;
/// A tap cuts this one short.
constexpr Duration kSplashEncore = 750ms;
// The other option, 0, stands for English.
constexpr int kJapaneseOption = 1;
constexpr std::string_view kVersionPrefix = "Keyfold ";

}  // namespace

// If the preferences cannot be read, the defaults of `PreferenceValues` decide.
bool StartupScreen::GetLanguageToggle() const {
    return preferences_->GetValuesCopy().value_or(PreferenceValues()).language != Language::English;
}

void StartupScreen::Awake() {
    address_dialog_->SetOnConfirm([this](const QString& address) { OnNameSubmitted(address); });
    code_panel_->SetOnSuccess([this] { OnSignedIn(); });
    back_button_->SetOnClick([this] { BackToAddress(); });
    password_dialog_->SetOnSuccess([this] { OnSignedIn(); });
    password_dialog_->SetOnUseCode([this] { UseEmailCodeInstead(); });
    language_switch_->SetGetter([this] { return GetLanguageToggle() ? kJapaneseOption : 0; });
    language_switch_->SetOnChanged([this](int option) { OnLanguageToggled(option); });
    connect(splash_, &UiTransition::shown, this, &StartupScreen::splashShown);
    connect(watchdog_, &AutoLockWatchdog::lockAnswered, this, [this] { HoldKeysForSignIn(); });
}

// Runs at every activation, so also after a lock or a sign-out, and has to clear what the last
// session left: the running watchdog, open views and the back button.
void StartupScreen::BeginBoot() {
    step_ = Step::Booting;
    // Joins the text handed to `HoldKeysForSignIn` with the keys held since: "ab" and then "c"
    // give "abc". Without a holder the buffer starts empty, which drops leftovers of an earlier
    // boot.
    typed_ahead_ = held_keys_ ? typed_ahead_ + held_keys_->Take() : QString();
    held_keys_.reset();
    // Qt keeps one registration per filter object, so installing it again at each boot does not
    // deliver a key twice.
    window()->installEventFilter(this);
    watchdog_->Stop();
    OpenViews::CloseForLock(GetStage());
    back_button_->SetActive(false);
    sync_panel_->SetLocked(true, [this] { OnSyncModeClosed(); });
    // `OnSignedIn` shows this panel later. Until then the step is not `SecurityMode`, and
    // `Advance` turns its callback away.
    security_panel_->Open(/*first_run=*/true, [this] { OnSecurityModeChosen(); });
    StartRoutine(BootRoutine());
}

Routine StartupScreen::BootRoutine() {
    content_->SetActive(true);
    const std::optional<PreferenceValues> preferences = preferences_->GetValuesCopy();
    // Without preferences the boot ends here: the step stays at `Booting` and no sign-in opens.
    if (!preferences)
        co_return;
    ApplyPreferences(*preferences);
    version_label_->SetText(QString::fromStdString(std::string(kVersionPrefix).append(Product::Version())));

    blocker_->SetActive(true);
    transition_->ShowFromStart([this] { blocker_->SetActive(false); });
    background_->ShowFromStart();
    co_await ShowSplash();
    co_await LoadVaultRoutine();
    Route();
}

void StartupScreen::ApplyPreferences(const PreferenceValues& preferences) {
    theme_->SetDark(preferences.dark_mode == DarkMode::On);
    theme_->ApplyAll();
    // The message table comes last because it depends on the language; `OnLanguageToggled` keeps
    // the same order.
    localization_->BuildIndex();
    characters_->BuildIndex();
    language_->SetLanguage(preferences.language);
    dialog_->BuildMessageTable();
}

Routine StartupScreen::ShowSplash() {
    light_logo_->SetProgress(theme_->IsDark() ? 0 : 1);
    dark_logo_->SetProgress(theme_->IsDark() ? 1 : 0);
    splash_->ShowFromStart();
    co_await Wait(kSplashTime);

    overlay_->ShowWhile(BusyLayout::Boot);
    const Duration end = Now() + kSplashEncore;
    // After the fixed second the splash stays for at least one frame and about 750 ms at most. A
    // tap ends it early only once the animation has stopped; one made on a frame that still
    // animates is passed over.
    do
        co_await NextFrame();
    while (Now() < end && (splash_->IsAnimating() || !input_->WasPressed(InputAction::Tap)));

    overlay_->Hide(/*immediate=*/false);
    splash_->Hide();
    // Waits for the splash to be gone, so that the load and its messages do not begin while it
    // fades.
    while (splash_->IsAnimating())
        co_await NextFrame();
}

Routine StartupScreen::LoadVaultRoutine() {
    // A failed load does not end the boot. The user is told, with the path if the file was kept
    // aside, and the sign-in follows.
    if (co_await overlay_->RunRoutine(BusyLayout::Boot, vault_->local.LoadLocalAsync()) != VaultStatus::Ok) {
        if (const std::optional<std::filesystem::path> kept = vault_->local.KeptAside())
            co_await dialog_->ShowAndWait(VaultFormat::IsDamage(vault_->local.LoadFailure())
                                              ? MessageId::VaultDamaged
                                              : MessageId::VaultKeptAside,
                                          {QString::fromStdString(kept->string())});
        else
            co_await dialog_->ShowAndWait(MessageId::LocalFileFailed);
    }
    // `Route` and the sign-in steps dereference the record, so the stores must be set up before
    // this routine ends.
    if (vault_->state.GetRecord() == nullptr)
        vault_->state.InitStores();
    // Needs the stores from above, and `PostSignInSyncRoutine` needs it in turn. `OnSignedIn`
    // drops it on a first run, and `OnSyncModeClosed` builds a new one for the chosen target.
    sync_.emplace(*vault_);
}

void StartupScreen::OnLanguageToggled(int option) {
    const Language language = option == kJapaneseOption ? Language::Japanese : Language::English;
    language_->SetLanguage(language);
    dialog_->BuildMessageTable();
    preferences_->SetLanguage(language);
}

}  // namespace keyfold
