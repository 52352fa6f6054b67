// The verbs that take several steps.
#include "screens/startup/auto_lock_watchdog.h"
#include "tests/app/device.h"

namespace keyfold {
namespace {

/// Longer than the search's delay.
constexpr Duration kSearchTime = 300ms;

}  // namespace

// Nothing is clicked here: each input must already have the keyboard when it appears. The address
// needs Return, whereas a complete code is taken without it.
void Device::BeginFirstRun() {
    WaitFor("addressInput");
    Ui().Type(World::kAccount);
    Press(Qt::Key_Return);
    WaitFor("codeInput");
    Ui().Type(world_.LatestCode());
    WaitFor("securityConfirm");
}

void Device::ChooseLockMode(LockMode mode) {
    // Only this mode opens a panel of its own, and that panel must be finished before the choice
    // can be confirmed.
    if (mode == LockMode::AppPassword) {
        Click("securityPasswordOption");
        Ui().Type(World::kAppPassword);
        Click("appPasswordDone");
    }
    Click("securityConfirm");
}

void Device::FirstRun(LockMode mode) {
    BeginFirstRun();
    ChooseLockMode(mode);
    Click("syncModeConfirm");
    WaitForList();
}

// Returns with a message still open if one came, and the caller then has to answer it. Only
// without one does it wait for the list to settle.
void Device::Unlock() {
    Prove("passwordInput", "codeInput");
    WaitUntil([&] { return TakesInput("entryList") || Message(); }, "the entry list");
    if (!Message())
        WaitForList();
}

void Device::Prove(const QString& password_input, const QString& code_input) {
    WaitUntil([&] { return TakesInput(password_input) || TakesInput(code_input); }, "a sign-in panel");
    // The password field wins if both take input, and the record must then hold an app password.
    // No Return follows, as the right input is accepted once it is complete.
    Ui().Type(TakesInput(password_input) ? QString::fromStdString(*Record().app_password)
                                         : world_.LatestCode());
}

void Device::WaitForList() {
    // The list can take input while a layer above it is still leaving, so both layers must be gone
    // as well. The wait that follows outlasts the search's delay, so the rows are up to date.
    const auto is_ready = [&] {
        return TakesInput("entryList") && !Shows("entryEditor") && !Shows("settingsScreen");
    };
    WaitUntil(is_ready, "the entry list");
    Wait(kSearchTime);
}

void Device::LetItLock() {
    SleepThroughInterval();
    Answer(MessageId::AutoLocked);
    WaitUntil([&] { return TakesInput("passwordInput") || TakesInput("codeInput"); }, "a sign-in panel");
}

void Device::SleepThroughInterval() {
    // The interval is read from the watchdog, so it follows the setting in force. Since nothing
    // runs during the skip, the lock shows only once the device is used again.
    world_.clock.Skip(ui_->Find<AutoLockWatchdog>("watchdog").IdleInterval());
}

void Device::AddEntry(const QString& title, const QString& password) {
    Click("addButton");
    Ui().Type(title);
    if (!password.isEmpty())
        Fill("valueInput", password, &ui_->Find("fieldRow1"));
    LeaveEditor();
}

void Device::OpenEditor(const QString& title) {
    // Row needs the entry in view, which the search sees to by narrowing the list.
    if (TextOf("searchInput") != title)
        Search(title);
    Click("rowEdit", &Row(title));
}

void Device::LeaveEditor() {
    Click("editorBackButton");
    WaitUntil([&] { return !Shows("entryEditor") || Message(); }, "the editor to leave");
}

void Device::RenameEntry(const QString& title, const QString& new_title) {
    OpenEditor(title);
    Fill("titleInput", new_title);
    LeaveEditor();
}

void Device::ChangePassword(const QString& title, const QString& password) {
    OpenEditor(title);
    Fill("valueInput", password, &ui_->Find("fieldRow1"));
    LeaveEditor();
}

void Device::DeleteEntry(const QString& title) {
    OpenEditor(title);
    Click("deleteButton");
    // The first choice deletes. Answer's default, the second, would keep the entry.
    Answer(MessageId::ConfirmDelete, MessageChoice::First);
    WaitForList();
}

void Device::Search(const QString& text) {
    Fill("searchInput", text);
    Wait(kSearchTime);
}

void Device::OpenSettings() {
    Click("settingsButton");
    // Click has let the animations end, so a dialog that asks for proof is visible by now.
    if (Shows("unlockDialog"))
        Prove("unlockPasswordInput", "unlockCodeInput");
    WaitFor("settingsBack");
}

void Device::LeaveSettings() {
    Click("settingsBack");
    WaitUntil([&] { return !Shows("settingsScreen") || Message(); }, "the settings to leave");
}

void Device::LockAfterAnHour() {
    OpenSettings();
    // The slider's middle.
    Click("autoLockSlider");
    LeaveSettings();
}

void Device::EnterFolder(const RemoteFolderAccount& account) {
    Click("folderSettings");
    Fill("folderUrl", QString::fromStdString(account.url));
    Fill("folderUser", QString::fromStdString(account.user));
    Fill("folderPassword", QString::fromStdString(account.password));
    // Returns while the test is under way, so the caller must wait for its message.
    Click("folderTest");
}

}  // namespace keyfold
