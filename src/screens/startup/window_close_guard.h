#pragma once

#include "scene/component.h"
#include "vault/vault_status.h"

Q_MOC_INCLUDE("screens/presentation/busy_overlay.h")
Q_MOC_INCLUDE("screens/presentation/message_dialog.h")

namespace keyfold {

class BusyOverlay;
class MessageDialog;
class VaultServices;

/// Keeps the window open until what the user has entered is saved and, if that is quick, uploaded.
/// Meanwhile the node that it is in takes no input.
class WindowCloseGuard : public keyfold::View {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::Node* startupScreen MEMBER startup_screen_ REQUIRED)
    Q_PROPERTY(keyfold::BusyOverlay* overlay MEMBER overlay_ REQUIRED)
    Q_PROPERTY(keyfold::MessageDialog* dialog MEMBER dialog_ REQUIRED)

public:
    /// A save that takes longer counts as failed.
    static constexpr Duration kSavePatience = 20s;
    static constexpr Duration kUploadPatience = 5s;

    using View::View;

    /// What the window's close button does. A failed save is reported, and tried once more when the user
    /// answers or closes again; the window closes whatever comes of that.
    void RequestClose();
    /// The same without the message, for when nobody may be there to answer.
    void CloseUnattended();

    /// Whether the window has closed on changes that could not be saved.
    [[nodiscard]] bool HasLostChanges() const { return lost_changes_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class State { Open, Saving, Warning, Closed };

    void Awake() override;
    Routine SaveAndClose();
    [[nodiscard]] Task<VaultStatus> Save();
    Routine Upload();

    Service<VaultServices> vault_{this};
    Node* startup_screen_ = nullptr;
    BusyOverlay* overlay_ = nullptr;
    MessageDialog* dialog_ = nullptr;

    State state_ = State::Open;
    RoutineHandle closing_;
    bool may_warn_ = true;
    bool lost_changes_ = false;
};

}  // namespace keyfold
