#pragma once

#include <functional>
#include <optional>

#include <QQmlListProperty>

#include "platform/promise.h"
#include "scene/component.h"
#include "screens/presentation/lockable.h"
#include "vault/app_record.h"

Q_MOC_INCLUDE("scene/graphic.h")
Q_MOC_INCLUDE("screens/presentation/busy_overlay.h")
Q_MOC_INCLUDE("screens/presentation/message_dialog.h")
Q_MOC_INCLUDE("screens/presentation/widgets/themed_button.h")
Q_MOC_INCLUDE("screens/presentation/widgets/toggle.h")
Q_MOC_INCLUDE("screens/sync/auto_sync_runner.h")
Q_MOC_INCLUDE("screens/sync/remote_folder_settings_panel.h")
Q_MOC_INCLUDE("uikit/ui_transition.h")

namespace keyfold {

class AutoSyncRunner;
class BusyOverlay;
class Localization;
class MessageDialog;
class RemoteFolderSettingsPanel;
class TargetSwitch;
class TextGraphic;
class ThemedButton;
class Toggle;
class UiTransition;
struct CloudSettings;
enum class SwitchResult;

/// The panel in which the user chooses the sync target. `TargetSwitch` does the work; the selection moves
/// only when it has succeeded. The background upload pauses while the panel is open.
class SyncModePanel : public keyfold::View, public keyfold::Lockable {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::UiTransition* transition MEMBER transition_ REQUIRED)
    /// These four have one element for each `SyncMode`, in its order.
    Q_PROPERTY(QQmlListProperty<keyfold::ThemedButton> rows READ Rows)
    Q_PROPERTY(QQmlListProperty<keyfold::Toggle> toggles READ Toggles)
    Q_PROPERTY(QQmlListProperty<keyfold::TextGraphic> titles READ Titles)
    Q_PROPERTY(QQmlListProperty<keyfold::TextGraphic> details READ Details)
    Q_PROPERTY(keyfold::ThemedButton* folderSettingsButton MEMBER folder_settings_button_ REQUIRED)
    Q_PROPERTY(keyfold::TextGraphic* folderAddress MEMBER folder_address_ REQUIRED)
    /// Active in the first-run form alone.
    Q_PROPERTY(keyfold::ThemedButton* confirmButton MEMBER confirm_button_ REQUIRED)
    Q_PROPERTY(keyfold::RemoteFolderSettingsPanel* folderPanel MEMBER folder_panel_ REQUIRED)
    Q_PROPERTY(keyfold::AutoSyncRunner* runner MEMBER runner_ REQUIRED)
    Q_PROPERTY(keyfold::MessageDialog* dialog MEMBER dialog_ REQUIRED)
    Q_PROPERTY(keyfold::BusyOverlay* overlay MEMBER overlay_ REQUIRED)

public:
    using View::View;

    /// Locked is the first-run form, which is left only through a confirm button that calls `on_confirm`.
    void SetLocked(bool locked, std::function<void()> on_confirm = {});
    /// Called after a switch has merged a remote copy into the entries.
    void SetAfterMerge(std::function<void()> after_merge) { after_merge_ = std::move(after_merge); }

    void Open();
    /// Closes the folder panel if that is open, and else this one.
    void Close();
    void CloseSelf();
    /// Hides the folder panel too.
    void SetProgress(float progress);
    [[nodiscard]] bool IsOpen() const { return IsActiveInHierarchy(); }
    /// Ends once the panel has hidden, at once when it is not open.
    [[nodiscard]] Task<> Hidden();

    /// Shows the stored target.
    void Refresh();
    void SelectRow(SyncMode mode, bool highlight);
    [[nodiscard]] SyncMode CurrentMode() const { return current_mode_; }

    /// For a remote folder that is not set up yet, it opens the folder panel instead. A provider that this
    /// installation has no client settings for cannot be chosen.
    void SwitchTo(SyncMode mode);

    void CloseForLock() override;

Q_SIGNALS:
    /// The panel begins to hide; the target may have changed.
    void closed();

private:
    [[nodiscard]] QQmlListProperty<ThemedButton> Rows() { return {this, &rows_}; }
    [[nodiscard]] QQmlListProperty<Toggle> Toggles() { return {this, &toggles_}; }
    [[nodiscard]] QQmlListProperty<TextGraphic> Titles() { return {this, &titles_}; }
    [[nodiscard]] QQmlListProperty<TextGraphic> Details() { return {this, &details_}; }

    void Awake() override;
    void OnEnable() override { Refresh(); }
    void OnDisable() override;

    void NameProviders();
    [[nodiscard]] bool CanChoose(SyncMode mode) const;
    void RefreshFolderAddress();
    void OnToggled(SyncMode mode, bool on);
    /// `moved_from` is the folder's address before a move, which stays when the move fails.
    Routine SwitchRoutine(Task<SwitchResult> running, std::optional<std::string> moved_from = std::nullopt,
                          std::string moved_to = {});

    Service<TargetSwitch> switch_{this};
    Service<CloudSettings> clouds_{this};
    Service<Localization> localization_{this};
    UiTransition* transition_ = nullptr;
    QList<ThemedButton*> rows_;
    QList<Toggle*> toggles_;
    QList<TextGraphic*> titles_;
    QList<TextGraphic*> details_;
    ThemedButton* folder_settings_button_ = nullptr;
    TextGraphic* folder_address_ = nullptr;
    ThemedButton* confirm_button_ = nullptr;
    RemoteFolderSettingsPanel* folder_panel_ = nullptr;
    AutoSyncRunner* runner_ = nullptr;
    MessageDialog* dialog_ = nullptr;
    BusyOverlay* overlay_ = nullptr;

    std::function<void()> after_merge_;
    /// While somebody awaits `Hidden`.
    std::optional<Promise<>> closing_;
    SyncMode current_mode_ = SyncMode::TargetNone;
    /// While the toggles are being set by code.
    bool suppress_ = false;
};

}  // namespace keyfold
