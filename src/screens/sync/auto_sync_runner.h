#pragma once

#include "scene/component.h"

Q_MOC_INCLUDE("screens/presentation/busy_overlay.h")

namespace keyfold {

class BusyOverlay;
class Localization;
class VaultServices;

/// Uploads the vault within a second of each save, and retries a failed upload ever more slowly.
class AutoSyncRunner : public keyfold::View {
    Q_OBJECT
    QML_ELEMENT
    /// Shown from the first attempt until one succeeds. It must block nothing.
    Q_PROPERTY(keyfold::BusyOverlay* indicator MEMBER indicator_ REQUIRED)
    /// What the indicator tells a pointer that rests on it: that an upload runs, or when the next one starts.
    Q_PROPERTY(QString hint READ Hint NOTIFY hintChanged)

public:
    using View::View;

    /// Begins afresh: not paused, and without the retries that were still to come.
    void Start() override;

    /// A pause holds back new uploads, but not the retries of one that has failed.
    void SetPaused(bool paused) { paused_ = paused; }
    [[nodiscard]] bool IsPaused() const { return paused_; }
    [[nodiscard]] QString Hint() const { return hint_; }

signals:
    void hintChanged();

private:
    Routine Loop();
    Routine RunSync();
    Routine CountDownToRetry(Duration delay);
    void SetHint(const QString& hint);

    Service<VaultServices> vault_{this};
    Service<Localization> localization_{this};
    BusyOverlay* indicator_ = nullptr;
    RoutineHandle loop_;
    RoutineHandle countdown_;
    QString hint_;
    bool paused_ = false;
};

}  // namespace keyfold
