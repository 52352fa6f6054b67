#pragma once

#include <functional>

#include <QQmlListProperty>

#include "scene/component.h"
#include "vault/vault_status.h"

Q_MOC_INCLUDE("uikit/ui_transition.h")

namespace keyfold {

class UiTransition;
class VaultServices;

enum class BusyLayout {
    /// A card over the dimmed screen.
    Working = 0,
    Spinner = 1,
    /// A small spinning sign, in the chip of `SyncIndicatorScene`.
    Indicator = 2,
    /// A spinner and a caption, below the splash.
    Boot = 3,
    /// The card, saying that it waits for the sync target.
    Transfer = 4,
};

/// Shows that something takes time. `BusyOverlayScene` covers the screens and takes all input;
/// `SyncIndicatorScene` blocks nothing.
class BusyOverlay : public keyfold::View {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::UiTransition* transition MEMBER transition_ REQUIRED)
    /// The six parts that the layouts are made of.
    Q_PROPERTY(QQmlListProperty<keyfold::Node> icons READ Icons)

public:
    using Operation = std::function<Task<VaultStatus>()>;

    /// The status of an operation that threw. What it threw goes to the log.
    static constexpr VaultStatus kFaulted{-1};

    using View::View;

    /// Shows the overlay until the operation ends, and gives its status as the overlay begins to fade. The
    /// operation is kept until then, so a coroutine lambda may capture.
    Task<VaultStatus> RunRoutine(BusyLayout layout, Operation operation);
    /// The same for an operation that has just been started.
    Task<VaultStatus> RunRoutine(BusyLayout layout, Task<VaultStatus> running);

    /// Without an operation the overlay stays until `Hide`.
    std::optional<Task<VaultStatus>> ShowWhile(BusyLayout layout, Operation operation = {});
    void Hide(bool immediate);
    /// Turns the signs, as `ShowWhile` begins to, or holds them still and upright.
    void SetSpinning(bool spinning);

    [[nodiscard]] bool IsOpen() const { return IsActive(); }
    [[nodiscard]] bool IsBusy() const { return busy_; }
    /// That of the last operation; `Ok` while it runs.
    [[nodiscard]] VaultStatus Status() const { return status_; }

private:
    [[nodiscard]] QQmlListProperty<Node> Icons() { return {this, &icons_}; }

    static Task<VaultStatus> Run(QPointer<BusyOverlay> overlay, Operation operation);
    Routine Spin();
    void OnHidden();

    Service<VaultServices> vault_{this};
    UiTransition* transition_ = nullptr;
    QList<Node*> icons_;
    VaultStatus status_ = VaultStatus::Ok;
    bool busy_ = false;
    int running_operations_ = 0;
    RoutineHandle spinner_;
};

}  // namespace keyfold
