#pragma once

#include <map>

#include "app/app.h"
#include "screens/presentation/message_id.h"
#include "tests/app/world.h"
#include "tests/scene/fake_desktop.h"
#include "tests/scene/stage_driver.h"
#include "tests/support/device_clock.h"

namespace keyfold {

using Titles = std::vector<std::string>;

/// One whole installation of the app, used as a person uses it: through pointer and key events, on the
/// world's virtual clock. A verb throws when what it waits for does not come.
///
/// Only the device that is being used runs. The others are as if asleep, and catch up when their turn comes.
///
/// Its clock reads the world's time, unless it is given an offset. Where it names time servers, it waits for
/// their answers each time it starts or its window gets the focus, as time stands still.
class Device {
public:
    /// Starts the app on an empty data folder. `desktop` takes the place of the recording one.
    explicit Device(World& world, Desktop* desktop = nullptr);

    // The program.

    /// Ends the app as a crash would, after any write under way, and starts it anew.
    void Restart();
    /// Presses the window's close button and waits until the window has closed or a message is open.
    void CloseWindow();
    [[nodiscard]] bool IsWindowOpen() const { return app_->stage.Window().isVisible(); }

    // Signing in.

    /// From the splash, through address and code, to the choice of the lock mode.
    void BeginFirstRun();
    /// On from there to the choice of the sync target.
    void ChooseLockMode(LockMode mode);
    /// The whole first run, without a sync target, up to the entry list.
    void FirstRun(LockMode mode = LockMode::AppPassword);
    /// Types the app password or the mailed code, whichever is asked for, and waits for the entry list or a
    /// message.
    void Unlock();
    /// Lets the idle interval pass, answers the message, and waits for the sign-in panel.
    void LetItLock();
    /// The idle interval passes as in sleep: nothing runs.
    void SleepThroughInterval();

    // In the vault. These begin and end at the entry list, but for the two that open something.

    void AddEntry(const QString& title, const QString& password = {});
    /// Searches for the title, unless the search holds it already, and opens its row.
    void OpenEditor(const QString& title);
    void LeaveEditor();
    void RenameEntry(const QString& title, const QString& new_title);
    /// The value of the entry's second field.
    void ChangePassword(const QString& title, const QString& password);
    void DeleteEntry(const QString& title);
    void Search(const QString& text);
    /// Unlocks again if it is asked to.
    void OpenSettings();
    /// From the settings screen itself.
    void LeaveSettings();
    /// In the open sync-mode panel: fills the folder's panel in and tests it, which starts the switch once
    /// the message has been answered.
    void EnterFolder(const RemoteFolderAccount& account);
    /// Through the settings: the vault locks after an hour without input, not after five minutes.
    void LockAfterAnHour();

    // Single steps. Names are `objectName`s.

    /// Waits until the item takes input, scrolls it into view, clicks it and lets the animations end.
    void Click(const QString& name, const QObject* root = nullptr);
    /// Replaces the field's text.
    void Fill(const QString& name, const QString& text, const QObject* root = nullptr);
    void Press(Qt::Key key) { Ui().PressKey(key); }
    /// Waits for that message, answers it and gives its text.
    QString Answer(MessageId id, MessageChoice choice = MessageChoice::Second);
    void Wait(Duration duration);
    /// Lets time pass until the item takes input.
    void WaitFor(const QString& name, const QObject* root = nullptr);
    void WaitUntil(const std::function<bool()>& condition, const std::string& what);
    /// Until nothing is left to save or to upload.
    void WaitForUpload();

    // What there is to see.

    [[nodiscard]] bool Shows(const QString& name) const;
    [[nodiscard]] bool TakesInput(const QString& name, const QObject* root = nullptr) const;
    [[nodiscard]] QString TextOf(const QString& name, const QObject* root = nullptr) const;
    [[nodiscard]] std::optional<MessageId> Message() const;
    /// The list's row of that entry, which must be in view.
    [[nodiscard]] Node& Row(const QString& title) const;
    /// In the list's order.
    [[nodiscard]] Titles ListedTitles() const;
    /// Those in the vault file, sorted.
    [[nodiscard]] Titles SavedTitles() const;
    /// Throws when the file does not load.
    [[nodiscard]] VaultStores OnDisk() const;
    [[nodiscard]] std::filesystem::path DataFolder() const { return home_ / "keyfold"; }

    // Behind the scenes. All of it is replaced by a restart.

    App* operator->() { return app_.get(); }
    [[nodiscard]] AppRecord& Record() { return *app_->vault.state.GetRecord(); }
    [[nodiscard]] VirtualScheduler& GetScheduler() { return *scheduler_; }
    /// Gives this device's window the keyboard first.
    [[nodiscard]] StageDriver& Ui();

    FakeDesktop desktop;
    /// The device's date and time. The app reads them when it starts; the offset may change at any time.
    DeviceClock clock;
    /// Take effect at the next start.
    Language system_language = Language::English;
    bool diagnostics = false;
    /// In place of the world's, which names none.
    std::vector<std::string> time_servers;
    /// Typed while the window shows only the logo, before the program has started.
    QString typed_at_start;

private:
    void Start();
    /// Until the time servers have answered, or failed to.
    void AwaitTime();
    void Prove(const QString& password_input, const QString& code_input);
    void WaitForList();
    void ScrollIntoView(QQuickItem& item);

    World& world_;
    Desktop& used_desktop_;
    TempFolder home_;
    std::unique_ptr<VirtualScheduler> scheduler_;
    std::unique_ptr<App> app_;
    std::unique_ptr<StageDriver> ui_;
};

/// Whether it is what a deletion leaves behind: an identifier and a time, and nothing else.
[[nodiscard]] bool IsMarker(const Entry& entry);

/// Sorted, without markers.
[[nodiscard]] Titles SortedTitlesOf(const EntryList& entries);

/// Titles with their passwords, the values of the second fields, in a form in which a doubled entry shows
/// too.
using Secrets = std::multimap<std::string, std::string>;
/// Without markers.
[[nodiscard]] Secrets SecretsOf(const EntryList& entries);

}  // namespace keyfold
