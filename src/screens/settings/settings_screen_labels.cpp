/*
 * Fills the settings screen's labels from the vault's current record. A stored mode or character
 * key is turned into a text, which `ShowTranslated` hands to the label's `TextFieldAdapter`. The
 * version goes the other way: it is translated here, because its text takes an argument, and set
 * on the label directly. The record is dereferenced without a check, so the refreshes that read it
 * need a loaded vault.
 */
#include "scene/graphic.h"
#include "screens/presentation/characters/character_catalog.h"
#include "screens/presentation/language/localization.h"
#include "screens/presentation/language/text_field_adapter.h"
#include "screens/settings/auto_lock_interval_slider.h"
#include "screens/settings/settings_screen.h"
#include "screens/texts.h"
#include "sync/cloud/cloud_providers.h"
#include "vault/vault_services.h"

namespace keyfold {
namespace {

void ShowTranslated(TextGraphic& label, const QString& key) {
    label.Get<TextFieldAdapter>()->SetText(key);
}

// Modes other than the two handled here are taken for clouds and show the `display_name` from
// their settings.
QString NameOfTarget(SyncMode mode, const CloudSettings& clouds) {
    if (mode == SyncMode::TargetNone)
        return Texts::kTargetNone;
    if (mode == SyncMode::TargetFolder)
        return Texts::kTargetFolder;
    return QString::fromStdString(SettingsOf(clouds, mode).display_name);
}

QString NameOfLockMode(LockMode mode) {
    if (mode == LockMode::External)
        return Texts::kUnlockedExternally;
    return mode == LockMode::EmailCode ? Texts::kUnlockedByCode : Texts::kUnlockedByPassword;
}

}  // namespace

void SettingsScreen::RefreshProviderIndicators() {
    ShowTranslated(*sync_target_label_, NameOfTarget(vault_->state.GetRecord()->GetSyncMode(), *clouds_));
}

void SettingsScreen::RefreshLockModeLabel() {
    ShowTranslated(*lock_mode_label_, NameOfLockMode(vault_->state.GetRecord()->lock_mode));
}

void SettingsScreen::RefreshCharacterLabels() {
    const CharacterEntry* entry = characters_->Lookup(vault_->state.GetRecord()->character_key);
    // A key that the catalog does not know falls back to the `kNoCharacter` entry. If that is
    // missing too, both labels are emptied, so no former character stays on show.
    if (entry == nullptr)
        entry = characters_->Lookup(kNoCharacter);
    ShowTranslated(*character_name_label_, entry != nullptr ? entry->name : QString());
    ShowTranslated(*character_description_label_, entry != nullptr ? entry->description : QString());
}

void SettingsScreen::RefreshVersionLabel() {
    const QString version = QString::fromStdString(std::string(Product::Version()));
    version_label_->SetText(localization_->Translate(Texts::kSettingsVersion, {version}));
    auto_lock_slider_->Refresh();
}

}  // namespace keyfold
