#pragma once

#include <array>

#include "platform/scheduler.h"
#include "scene/component.h"

Q_MOC_INCLUDE("screens/lock/unlock/simple_panel.h")
Q_MOC_INCLUDE("screens/presentation/busy_overlay.h")
Q_MOC_INCLUDE("screens/presentation/message_dialog.h")

namespace keyfold {

class BusyOverlay;
class InputActions;
class MessageDialog;
class SimplePanel;
class VaultServices;

/// Locks the vault when the user has been idle for the chosen time, sleep included.
///
/// Once the lock is due, no input calls it off. It answers an open message with its way back, or with the
/// only option of a message that has one, and waits for the busy overlay, whose operations all end in bounded
/// time, and for the start-up screen to hand over. The messages of the lock itself wait for the user. It
/// waits for a save and an upload no longer than the window's close does.
class AutoLockWatchdog : public keyfold::View {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::SimplePanel* cover MEMBER cover_ REQUIRED)
    Q_PROPERTY(keyfold::Node* startupScreen MEMBER startup_screen_ REQUIRED)
    Q_PROPERTY(keyfold::BusyOverlay* overlay MEMBER overlay_ REQUIRED)
    Q_PROPERTY(keyfold::MessageDialog* dialog MEMBER dialog_ REQUIRED)

public:
    /// By the record's `auto_lock_index`.
    static constexpr std::array<Duration, 7> kIntervals{5min, 15min, 30min, 1h, 3h, 6h, 12h};

    using View::View;

    /// Counts from now, up to the record's interval. An index outside the table is clamped. A lock that is
    /// due stays due.
    void Restart();
    /// For whoever closes the vault in another way.
    void Stop();

    [[nodiscard]] bool IsWatching() const { return watching_; }
    [[nodiscard]] bool IsDue() const { return watching_ && Now() - last_input_ >= idle_interval_; }
    [[nodiscard]] Duration IdleInterval() const { return idle_interval_; }

Q_SIGNALS:
    /// The user has answered the lock's message: what they type from now on is meant for the sign-in.
    void lockAnswered();

private:
    void Awake() override;
    void Update() override;

    void OnInput();
    void LockIfDue();
    Routine Lock();

    Service<InputActions> input_{this};
    Service<VaultServices> vault_{this};
    SimplePanel* cover_ = nullptr;
    Node* startup_screen_ = nullptr;
    BusyOverlay* overlay_ = nullptr;
    MessageDialog* dialog_ = nullptr;

    bool watching_ = false;
    Duration idle_interval_ = kIntervals.front();
    /// It stands still once the lock is due.
    Duration last_input_{};
    Timer deadline_;
};

}  // namespace keyfold
