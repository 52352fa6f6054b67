#pragma once

#include "scene/component.h"
#include "vault/merge/entry_merger.h"
#include "vault/remote/pending_sync.h"

Q_MOC_INCLUDE("screens/presentation/busy_overlay.h")

namespace keyfold {

class BusyOverlay;
class Localization;
class VaultServices;

/// Uploads the vault within a second of each save, and retries a failed upload ever more slowly. It reads
/// the target's copy five minutes after each upload and every five minutes besides, merges it, and uploads
/// again when the copy lacks anything of this device's: another device's upload may have replaced it.
///
/// Nothing starts while the editor is open, and what a read already under way brings is merged only once
/// the editor has closed, since a merge may change or remove the entry there.
class AutoSyncRunner : public keyfold::View {
    Q_OBJECT
    QML_ELEMENT
    /// Shown from the first attempt until one succeeds, and while uploads are held back. It blocks nothing.
    Q_PROPERTY(keyfold::BusyOverlay* indicator MEMBER indicator_ REQUIRED)
    /// While it is open, nothing is merged. A scene without one merges at any time.
    Q_PROPERTY(keyfold::Node* editor MEMBER editor_)
    /// What the indicator says: that the vault is being synced, that it is, or that this device's changes
    /// have not left.
    Q_PROPERTY(QString caption READ Caption NOTIFY captionChanged)
    /// Whether the caption tells of changes that have not left.
    Q_PROPERTY(bool held READ IsHeld NOTIFY captionChanged)
    /// Whether it tells of an upload that went through.
    Q_PROPERTY(bool done READ IsDone NOTIFY captionChanged)
    /// What the indicator tells a pointer that rests on it: why the changes have not left and when the next
    /// attempt starts, or that an upload runs.
    Q_PROPERTY(QString hint READ Hint NOTIFY hintChanged)

public:
    static constexpr Duration kReadInterval = std::chrono::minutes(5);

    using View::View;

    /// Begins afresh: not paused, and without the retries that were still to come.
    void Start() override;

    /// A pause holds back new uploads and reads, but not the retries of one that has failed.
    void SetPaused(bool paused) { paused_ = paused; }
    [[nodiscard]] bool IsPaused() const { return paused_; }
    [[nodiscard]] QString Caption() const { return caption_; }
    [[nodiscard]] bool IsHeld() const { return shown_ == Shown::Held; }
    [[nodiscard]] bool IsDone() const { return shown_ == Shown::Synced; }
    [[nodiscard]] QString Hint() const { return hint_; }

Q_SIGNALS:
    void captionChanged();
    void hintChanged();

private:
    enum class Shown { Syncing, Synced, Held };

    Routine Loop();
    Routine RunSync();
    Routine ReadCopy();
    Routine CountDownToRetry(Duration delay);
    /// Ends once the editor is closed.
    [[nodiscard]] Task<> WaitForEditor();
    /// Makes a merge wait for the editor to close.
    [[nodiscard]] EntryMerger::Gate MergeGate();
    [[nodiscard]] bool IsTargetSet() const;
    [[nodiscard]] bool IsReadDue() const;
    void Show(Shown shown);
    void RefreshCaption();
    void SetHint(const QString& hint);
    /// Why the latest attempt failed.
    [[nodiscard]] QString Reason() const;

    Service<VaultServices> vault_{this};
    Service<Localization> localization_{this};
    BusyOverlay* indicator_ = nullptr;
    Node* editor_ = nullptr;
    RoutineHandle loop_;
    RoutineHandle countdown_;
    Shown shown_ = Shown::Syncing;
    SyncCause failure_;
    QString caption_;
    QString hint_;
    Duration last_contact_{};
    bool paused_ = false;
};

}  // namespace keyfold
