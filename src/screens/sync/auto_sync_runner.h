#pragma once

#include "scene/component.h"

Q_MOC_INCLUDE("screens/presentation/busy_overlay.h")

namespace keyfold {

class BusyOverlay;
class VaultServices;

/// Uploads the vault within a second of each save, and retries a failed upload ever more slowly.
class AutoSyncRunner : public keyfold::View {
    Q_OBJECT
    QML_ELEMENT
    /// Shown from the first attempt until one succeeds. It must block nothing.
    Q_PROPERTY(keyfold::BusyOverlay* indicator MEMBER indicator_ REQUIRED)

public:
    using View::View;

    /// Begins afresh: not paused, and without the retries that were still to come.
    void Start() override;

    /// A pause holds back new uploads, but not the retries of one that has failed.
    void SetPaused(bool paused) { paused_ = paused; }
    [[nodiscard]] bool IsPaused() const { return paused_; }

private:
    Routine Loop();
    Routine RunSync();

    Service<VaultServices> vault_{this};
    BusyOverlay* indicator_ = nullptr;
    RoutineHandle loop_;
    bool paused_ = false;
};

}  // namespace keyfold
