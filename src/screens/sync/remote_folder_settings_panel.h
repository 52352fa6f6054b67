#pragma once

#include <functional>

#include "scene/component.h"
#include "screens/presentation/lockable.h"
#include "sync/folder/remote_folder_credentials.h"

Q_MOC_INCLUDE("scene/text_field.h")
Q_MOC_INCLUDE("screens/presentation/message_dialog.h")
Q_MOC_INCLUDE("screens/presentation/widgets/themed_button.h")
Q_MOC_INCLUDE("uikit/ui_transition.h")

namespace keyfold {

class HttpClient;
class Localization;
class MessageDialog;
class TargetSwitch;
class TextField;
class ThemedButton;
class UiTransition;
class VaultServices;

/// The panel in which the user enters the remote folder's address, user and password, and tests them.
class RemoteFolderSettingsPanel : public keyfold::View, public keyfold::Lockable {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::UiTransition* transition MEMBER transition_ REQUIRED)
    Q_PROPERTY(keyfold::TextField* urlInput MEMBER url_input_ REQUIRED)
    Q_PROPERTY(keyfold::TextField* userInput MEMBER user_input_ REQUIRED)
    Q_PROPERTY(keyfold::TextField* passwordInput MEMBER password_input_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* testButton MEMBER test_button_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* backButton MEMBER back_button_ REQUIRED)
    /// Shows and masks the password; it is masked each time the panel opens.
    Q_PROPERTY(keyfold::ThemedButton* revealButton MEMBER reveal_button_ REQUIRED)
    /// Active while a test runs.
    Q_PROPERTY(keyfold::Node* testingNote MEMBER testing_note_ REQUIRED)
    Q_PROPERTY(keyfold::MessageDialog* dialog MEMBER dialog_ REQUIRED)

public:
    using View::View;

    /// Called after a successful test, once the values are saved.
    void SetAfterTest(std::function<void()> after_test) { after_test_ = std::move(after_test); }
    /// Called in place of saving when the values lead the active folder elsewhere, which takes a switch.
    void SetOnMove(std::function<void(RemoteFolderAccount)> on_move) { on_move_ = std::move(on_move); }
    /// For the first run, when the settings screen's back button is not there.
    void ShowOwnBackButton(bool shown);

    /// Opens the panel with the stored values.
    void LoadFields();
    void SaveFields();
    /// Saves and hides.
    void Close();
    void ResetHidden();

    void OnTestPressed();

    [[nodiscard]] bool IsOpen() const { return IsActiveInHierarchy(); }
    [[nodiscard]] bool IsTesting() const { return test_.IsRunning(); }

    bool CommitPendingInput() override;
    void CloseForLock() override { ResetHidden(); }

Q_SIGNALS:
    /// The record holds other values now.
    void accountChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Awake() override;
    void OnDisable() override;

    [[nodiscard]] RemoteFolderAccount EnteredAccount() const;
    void Fill(const RemoteFolderAccount& account);
    Routine TestConnection();

    Service<VaultServices> vault_{this};
    Service<TargetSwitch> switch_{this};
    Service<HttpClient> http_{this};
    Service<Localization> localization_{this};
    UiTransition* transition_ = nullptr;
    TextField* url_input_ = nullptr;
    TextField* user_input_ = nullptr;
    TextField* password_input_ = nullptr;
    ThemedButton* test_button_ = nullptr;
    ThemedButton* back_button_ = nullptr;
    ThemedButton* reveal_button_ = nullptr;
    Node* testing_note_ = nullptr;
    MessageDialog* dialog_ = nullptr;

    std::function<void()> after_test_;
    std::function<void(RemoteFolderAccount)> on_move_;
    RoutineHandle test_;
    /// From opening until the values are saved; the panel stays active a little longer, to slide out.
    bool editing_ = false;
};

}  // namespace keyfold
