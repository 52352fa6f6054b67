/*
 * Puts an unlock panel, a cancel button and a message dialog behind one call to open and one
 * result callback. QML supplies the parts through required properties, and Awake wires them
 * together.
 */
#pragma once

#include <functional>

#include "scene/component.h"
#include "screens/presentation/lockable.h"

// The properties point to types that are only declared here, while the code that moc generates
// needs them complete.
Q_MOC_INCLUDE("screens/lock/unlock/unlock_panel.h")
Q_MOC_INCLUDE("screens/presentation/message_dialog.h")
Q_MOC_INCLUDE("screens/presentation/widgets/themed_button.h")
Q_MOC_INCLUDE("uikit/ui_transition.h")

namespace keyfold {

class AppState;
class MessageDialog;
class ThemedButton;
class UiTransition;
class UnlockPanel;
// Can be declared without its values, because an enum class has int as its underlying type by
// default.
enum class ProofResult;

enum class UnlockResult { Unlocked = 0, Cancelled = 1 };

/// Guards a step inside the unlocked vault. Escape cancels.
class UnlockDialog : public keyfold::View, public Lockable {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::UiTransition* transition MEMBER transition_ REQUIRED)
    Q_PROPERTY(keyfold::ThemedButton* cancelButton MEMBER cancel_button_ REQUIRED)
    Q_PROPERTY(keyfold::UnlockPanel* panel MEMBER panel_ REQUIRED)
    Q_PROPERTY(
        keyfold::MessageDialog* messageDialog MEMBER message_dialog_ NOTIFY messageDialogChanged REQUIRED)

public:
    using View::View;

    /// Called as the dialog begins to close.
    void SetOnResult(std::function<void(UnlockResult)> on_result) { on_result_ = std::move(on_result); }

    /// Unless the lock mode is the app password, a code goes out at once.
    void Open();
    [[nodiscard]] bool IsOpen() const { return IsActive(); }

    // Closes without calling the result callback, unlike Close.
    void CloseForLock() override;

Q_SIGNALS:
    void messageDialogChanged();

protected:
    // Keys other than Escape are ignored, so that they travel on to the parent item.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Awake() override;
    void OnPanelResult(ProofResult result);
    void OnCancel() { Close(UnlockResult::Cancelled); }
    void Close(UnlockResult result);

    Service<AppState> state_{this};
    UiTransition* transition_ = nullptr;
    ThemedButton* cancel_button_ = nullptr;
    UnlockPanel* panel_ = nullptr;
    MessageDialog* message_dialog_ = nullptr;

    // May be empty, in which case closing reports to nobody.
    std::function<void(UnlockResult)> on_result_;
};

}  // namespace keyfold
