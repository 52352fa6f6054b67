// The program, the single steps, and what there is to see.
#include "tests/app/device.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

#include "scene/scroll_view.h"
#include "screens/entries/entry_list_screen.h"
#include "screens/presentation/message_dialog.h"
#include "tests/sealing/test_tables.h"
#include "tests/support/fixtures.h"
#include "vault/format/vault_format.h"

namespace keyfold {
namespace {

/// Longer than a transition, and than a button's cool-down.
constexpr Duration kSettleTime = 600ms;
// Virtual time that WaitUntil lets pass before it gives up.
constexpr Duration kPatience = 2min;
// Ends the scrolling even if the item never comes into view.
constexpr int kMostWheelTurns = 40;

}  // namespace

// A marker has an id and a time of change and nothing else. It is compared with an entry built
// from just these two, so any other field that is set, such as a title, makes it an ordinary
// entry. One without an id is never a marker.
bool IsMarker(const Entry& entry) {
    return !entry.id.empty() && Entry{.id = entry.id, .modified = entry.modified} == entry;
}

// Sorted so that tests can compare titles without regard to the order of the entries.
Titles SortedTitlesOf(const EntryList& entries) {
    Titles titles;
    for (const EntryPtr& entry : entries) {
        if (!IsMarker(*entry))
            titles.push_back(entry->title);
    }
    std::ranges::sort(titles);
    return titles;
}

// Maps titles to the value of the second field, which holds the password in these tests. An entry
// with fewer than two fields gives an empty text.
Secrets SecretsOf(const EntryList& entries) {
    Secrets secrets;
    for (const EntryPtr& entry : entries) {
        if (!IsMarker(*entry))
            secrets.emplace(entry->title, entry->fields.size() > 1 ? entry->fields[1].value : std::string());
    }
    return secrets;
}

Device::Device(World& world, Desktop* other_desktop)
    : clock(world.clock), world_(world), used_desktop_(other_desktop != nullptr ? *other_desktop : desktop) {
    Start();
}

// Builds from the bottom up: the app runs on the scheduler, and the driver works on the app's
// stage. It also serves Restart, so whatever the test has set on the device by then takes effect.
void Device::Start() {
    scheduler_ = std::make_unique<VirtualScheduler>(world_.clock, clock);
    // A copy, so that this device's time servers do not reach the other devices in the world.
    Config config = world_.config;
    if (!time_servers.empty())
        config.time_servers = time_servers;
    app_ = std::make_unique<App>(*scheduler_, used_desktop_,
                                 AppSetup{.tables = TestTables(),
                                          .config = config,
                                          .data_folder = DataFolder(),
                                          .mail_transport = world_.Transport(),
                                          .system_language = system_language,
                                          .diagnostics = diagnostics});
    app_->ShowLogo();
    ui_ = std::make_unique<StageDriver>(app_->stage, *scheduler_);
    // Typed while only the logo is there, before the app starts, as by a user who does not wait.
    ui_->Type(typed_at_start);
    app_->Start();
    AwaitTime();
}

void Device::AwaitTime() {
    if (time_servers.empty())
        return;
    // The answer comes by an event on this thread, so that virtual time passing meanwhile would let the query
    // time out before it has been read.
    if (!scheduler_->WaitUntil([&] { return !app_->time.IsRunning(); }))
        throw std::runtime_error("the time servers never answered, nor did the query time out");
}

// The driver goes first because it refers to the app's stage, and the app goes before Start
// replaces the scheduler it runs on. The data folder stays, so the new app finds what the old one
// saved.
void Device::Restart() {
    ui_.reset();
    app_.reset();
    Start();
}

void Device::CloseWindow() {
    // Closing may bring up a message instead. One that was already showing does not count, so it
    // is remembered here.
    const std::optional<MessageId> before = Message();
    app_->stage.Window().close();
    WaitUntil([&] { return !IsWindowOpen() || (Message() && Message() != before); }, "the window to close");
}

// Gives the window the focus before any input. Methods that only look something up use `ui_`
// directly and leave the focus alone.
StageDriver& Device::Ui() {
    QQuickWindow& window = app_->stage.Window();
    if (window.isVisible() && QGuiApplication::focusWindow() != &window) {
        window.requestActivate();
        EXPECT_TRUE(scheduler_->WaitUntil([&] { return window.isActive(); }));
        AwaitTime();
    }
    return *ui_;
}

// Waits until the item is visible and enabled, scrolls to it if need be, and lets the transition
// and the cool-down pass, so that the next step can follow at once.
void Device::Click(const QString& name, const QObject* root) {
    WaitFor(name, root);
    auto& item = ui_->Find<QQuickItem>(name, root);
    ScrollIntoView(item);
    Ui().Click(item);
    Wait(kSettleTime);
}

// Looks for the nearest ScrollView around the item; without one there is nothing to do.
void Device::ScrollIntoView(QQuickItem& item) {
    QQuickItem* view = item.parentItem();
    while (view != nullptr && qobject_cast<ScrollView*>(view) == nullptr)
        view = view->parentItem();
    for (int turn = 0; view != nullptr && turn < kMostWheelTurns; ++turn) {
        // Measured anew after each turn, in the view's coordinates. In a view 400 high, a centre
        // at 450 lies below and turns the wheel by 1, one at -30 lies above and turns it by -1,
        // and one at 200 ends the loop.
        const qreal y = view->mapFromScene(ui_->CentreOf(item)).y();
        if (y > 0 && y < view->height())
            return;
        Ui().Wheel(*view, y > 0 ? 1 : -1);
        Wait(kSettleTime);
    }
}

// Replaces what the field holds: the click gives it the focus, and the old text is selected and
// deleted before the new one is typed.
void Device::Fill(const QString& name, const QString& text, const QObject* root) {
    Click(name, root);
    Ui().PressKey(Qt::Key_A, Qt::ControlModifier);
    Press(Qt::Key_Backspace);
    Ui().Type(text);
}

QString Device::Answer(MessageId id, MessageChoice choice) {
    const std::string what = "message " + std::to_string(static_cast<int>(id));
    WaitUntil([&] { return Message() == id; }, what);
    Wait(kSettleTime);
    // Read before the click, which dismisses the message.
    QString text = TextOf("messageText");
    Click(choice == MessageChoice::First ? "messageFirst" : "messageSecond");
    return text;
}

void Device::Wait(Duration duration) {
    Ui().Advance(duration);
}

void Device::WaitFor(const QString& name, const QObject* root) {
    // Returns without letting time pass if the item can be used already.
    if (TakesInput(name, root))
        return;
    WaitUntil([&] { return TakesInput(name, root); }, name.toStdString());
    Wait(kSettleTime);
}

void Device::WaitUntil(const std::function<bool()>& condition, const std::string& what) {
    // Lets no time pass, but goes through Ui(), so that the window has the focus before the wait
    // begins.
    Wait(0s);
    if (scheduler_->AdvanceUntil(condition, kPatience))
        return;
    ui_->Screenshot("stuck");
    // Names the message on show, since an unexpected one is a likely reason for being stuck.
    throw std::runtime_error("waited in vain for " + what +
                             (Message() ? "; the message is: " + TextOf("messageText").toStdString() : ""));
}

// Waits for both in one condition, as a change is not through while either the save or the upload
// is outstanding.
void Device::WaitForUpload() {
    const VaultServices& vault = app_->vault;
    WaitUntil([&] { return !vault.local.IsSaving() && !vault.pending.IsUploadPending(); }, "the upload");
}

bool Device::Shows(const QString& name) const {
    return ui_->Find<QQuickItem>(name).isVisible();
}

bool Device::TakesInput(const QString& name, const QObject* root) const {
    const auto& item = ui_->Find<QQuickItem>(name, root);
    return item.isVisible() && item.isEnabled();
}

QString Device::TextOf(const QString& name, const QObject* root) const {
    return ui_->Find<QObject>(name, root).property("text").toString();
}

std::optional<MessageId> Device::Message() const {
    return ui_->Find<MessageDialog>("message").CurrentMessage();
}

// Finds the row by its title among the labels that are active, so a label in a hidden part of the
// list is passed over.
Node& Device::Row(const QString& title) const {
    for (Node* label : ui_->Find("entryListView").findChildren<Node*>("rowTitle")) {
        if (!label->IsActiveInHierarchy() || label->property("text") != title)
            continue;
        Node* row = label;
        // Climbs from the label to the nearest ancestor that holds both the edit button and the
        // first field, which is the row as a whole.
        while (row->findChild<Node*>("rowEdit") == nullptr || row->findChild<Node*>("rowField0") == nullptr)
            row = row->ParentNode();
        return *row;
    }
    throw std::runtime_error("no row in view has the title " + title.toStdString());
}

// In the order of the list on screen, unlike SavedTitles, which sorts.
Titles Device::ListedTitles() const {
    Titles titles;
    for (const EntryPtr& entry : ui_->Find<EntryListScreen>("entryList").ShownEntries())
        titles.push_back(entry->title);
    return titles;
}

Titles Device::SavedTitles() const {
    return SortedTitlesOf(OnDisk().entries.entries);
}

// Reads the vault file afresh rather than the app's state, so a change shows only once it has been
// saved. Throws if the file cannot be loaded.
VaultStores Device::OnDisk() const {
    return VaultFormat::Load(ReadBytes(app_->vault.file.Path()), app_->sealer).stores.value();
}

}  // namespace keyfold
