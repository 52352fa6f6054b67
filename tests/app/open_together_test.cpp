/*
 * Runs two devices in turn against one shared folder and checks that no entry is lost, brought
 * back or doubled when their changes meet. A test walks to a device with Use(), which moves the
 * shared clock on and lets that device catch up, then changes something and waits for the upload.
 * The first device's requests go through front_, so a test can fail, hold or fake them while the
 * second device still reaches the folder directly. Results are compared in up to three places:
 * what a device saved, what the server's copy holds and what the list shows.
 */
#include <gmock/gmock.h>

#include "tests/app/targets.h"
#include "vault/workbook/entry_spreadsheet.h"

namespace keyfold {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using Then = ScriptedServer::Then;
using enum SyncMode;

/// Two devices on one folder on Apache, both unlocked all along. The first reaches the folder through a
/// stand-in that passes every request on but for those that a test makes fail. Both hold three entries.
///
/// Only the device that is used runs: the other sleeps, and catches up when its turn comes.
class OpenTogether : public testing::Test {
protected:
    /// Longer than an unlocked device waits before it reads the copy again.
    static constexpr Duration kWalk = 6min;

    OpenTogether() {
        targets_.FirstRun(a_, targets_.FrontAccount());
        for (const auto& [title, password] : kBase)
            a_.AddEntry(QString::fromStdString(title), QString::fromStdString(password));
        // The copy must be on the server before the second device's first run, which takes the
        // three entries from there. Both then hold them under the same ids.
        a_.WaitForUpload();
        targets_.FirstRun(b_, TargetFolder);
        // The tests let minutes pass between touches, at least 6 for each Use(), and count on both
        // devices staying unlocked.
        for (Device* device : {&a_, &b_})
            device->LockAfterAnHour();
    }

    /// The owner walks over to the device, which has slept meanwhile.
    Device& Use(Device& device) {
        // The skip makes the next read of the copy overdue, and the ten seconds let the device do
        // it. What a test does next therefore builds on the merged copy, unless the device is cut
        // off.
        world_.clock.Skip(kWalk);
        device.Wait(10s);
        return device;
    }

    /// Unlocks, and gives the text of the message that tells what the merge changed, if one comes.
    static std::string UnlockAndHear(Device& device) {
        device.Unlock();
        std::string said;
        // With no such message the result stays empty, so a caller that looks for a text such as
        // ", 0 removed" also proves that a merge was reported.
        if (device.Message() == MessageId::RemoteMerged)
            said = device.Answer(MessageId::RemoteMerged).toStdString();
        device.WaitFor("entryList");
        return said;
    }

    /// Every request of the first device fails, as if it had no connection.
    void CutOff() {
        for (const char* method : kMethods)
            front_.ReplyToEvery(method, 503);
    }
    void Reconnect() {
        // Goes through the same list as CutOff(), so no method stays blocked after a reconnect.
        for (const char* method : kMethods)
            front_.StopReplyingToEvery(method);
    }

    /// The device shows what it holds, and the server holds the same.
    void ExpectHeld(Device& device, const Secrets& expected) {
        EXPECT_EQ(SecretsOf(device.OnDisk().entries.entries), expected);
        EXPECT_EQ(SecretsOf(targets_.CopyAt(TargetFolder).entries.entries), expected);
        // The list shows only what the current search lets through, so a test that has searched
        // must clear the search before it calls ExpectHeld().
        EXPECT_THAT(device.ListedTitles(), testing::UnorderedElementsAreArray(device.SavedTitles()));
    }

    // Reads the saved entries, so it must be called while the entry exists: a test that needs the
    // id of an entry after deleting it asks first.
    [[nodiscard]] static std::string IdOf(const Device& device, const std::string& title) {
        for (const EntryPtr& entry : device.OnDisk().entries.entries) {
            if (entry->title == title)
                return entry->id;
        }
        throw std::runtime_error("no entry has the title " + title);
    }

    [[nodiscard]] Titles OnServer() { return targets_.TitlesAt(TargetFolder); }

    static constexpr std::array kMethods = {"PROPFIND", "MKCOL", "GET", "HEAD", "PUT", "DELETE"};
    inline static const Secrets kBase = {{"one", "1"}, {"three", "3"}, {"two", "2"}};

    // The order of these members matters: targets_ and both devices are built on world_, and
    // front_ refers into targets_. Members are built from the top down and destroyed from the
    // bottom up.
    World world_;
    Targets targets_{world_, {TargetFolder}};
    ScriptedServer& front_ = targets_.Front();
    Device a_{world_};
    Device b_{world_};
};

// Each kind of failure is tried with a close and with a crash, eight rounds in all on the same two
// devices. In each, the first device stops with an entry the server never stored, the second
// uploads a copy without it, and the restarted first device must merge both.
TEST_F(OpenTogether, AnUploadOwedAtACloseOrACrashReachesTheServerAtTheNextStart) {
    struct Failure {
        std::string kind;
        std::string reply;
        Then then = Then::KeepOpen;
        /// Time must pass while a thread waits for the server.
        bool stalls = false;
    };
    const std::vector<Failure> failures = {
        {"error", "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n"},
        {"stall", {}, Then::Stall, /*stalls=*/true},
        {"redirect",
         "HTTP/1.1 307 Temporary Redirect\r\nLocation: http://127.0.0.1:1/\r\nContent-Length: 0\r\n\r\n"},
        // Taken in, and never stored.
        {"swallowed", "HTTP/1.1 201 Created\r\nContent-Length: 0\r\n\r\n"},
    };

    for (const Failure& failure : failures) {
        for (const bool crashes : {false, true}) {
            // Also becomes part of both titles, so each round adds entries of its own, such as
            // "mine, stall, crash".
            const std::string how = failure.kind + (crashes ? ", crash" : ", close");
            SCOPED_TRACE(how);
            front_.ReplyToEvery("PUT", failure.reply, failure.then);
            // Requests of earlier rounds stay in the record, so only those after this count may
            // answer whether this round's upload has come.
            const std::size_t before = front_.Requests().size();
            const auto upload_has_come = [&] {
                // Kept in one variable, so that both iterators below belong to the same vector.
                const std::vector<ScriptedServer::Request> requests = front_.Requests();
                return std::any_of(
                    requests.begin() + static_cast<std::ptrdiff_t>(before), requests.end(),
                    [](const ScriptedServer::Request& request) { return request.method == "PUT"; });
            };
            // Must be set before the entry is added: a stalled upload never gets its reply, and
            // the clock has to go on all the same.
            if (failure.stalls)
                a_.GetScheduler().WaitForThreadsUntil(upload_has_come);
            const std::string mine = "mine, " + how;
            Use(a_).AddEntry(QString::fromStdString(mine));
            // Waits for the request alone, not for a finished upload, as none of these replies
            // means that the copy was stored.
            a_.WaitUntil(upload_has_come, "the upload");
            if (crashes)
                a_.Restart();
            else
                a_.CloseWindow();
            // The server must be well again before the first device next runs, or the upload it
            // owes would fail once more.
            front_.StopReplyingToEvery("PUT");

            // Its copy lacks the entry, and was saved later.
            const std::string theirs = "theirs, " + how;
            Use(b_).AddEntry(QString::fromStdString(theirs));
            b_.WaitForUpload();

            // After a crash the device has already been restarted above.
            if (!crashes)
                a_.Restart();
            world_.clock.Skip(kWalk);
            // The server's newer copy lacks the first device's entry. The merge must take that as
            // an entry not yet sent, not as a deletion.
            EXPECT_THAT(UnlockAndHear(a_), HasSubstr(", 0 removed"));
            a_.WaitForUpload();
            // A superset, because the entries of the earlier rounds are still there.
            EXPECT_THAT(a_.SavedTitles(), IsSupersetOf({mine, theirs}));
            EXPECT_THAT(OnServer(), IsSupersetOf({mine, theirs}));
        }
    }
}

// Each device changes entries that the other made or changed last, after it has caught up, so no
// two changes compete and every one must stand.
TEST_F(OpenTogether, EachAddingEditingAndDeletingInTurnLosesNothing) {
    Secrets held = kBase;
    Use(a_).AddEntry("a1", "p1");
    a_.WaitForUpload();
    held.emplace("a1", "p1");
    ASSERT_NO_FATAL_FAILURE(ExpectHeld(a_, held));

    Use(b_).AddEntry("b1", "q1");
    b_.WaitForUpload();
    held.emplace("b1", "q1");
    ExpectHeld(b_, held);
    ASSERT_THAT(b_.ListedTitles(), IsSupersetOf({"a1", "b1"}));

    Use(a_).ChangePassword("b1", "q2");
    a_.RenameEntry("a1", "a1+");
    a_.DeleteEntry("one");
    a_.WaitForUpload();
    // "a1" keeps its password under the new title, "b1" has the one changed here, and "one" is
    // gone.
    held = {{"a1+", "p1"}, {"b1", "q2"}, {"three", "3"}, {"two", "2"}};
    ExpectHeld(a_, held);
    ASSERT_THAT(a_.ListedTitles(), testing::UnorderedElementsAre("a1+", "b1", "three", "two"));

    Use(b_).DeleteEntry("b1");
    b_.RenameEntry("a1+", "a1++");
    b_.ChangePassword("two", "q3");
    b_.AddEntry("b2", "q4");
    b_.WaitForUpload();
    held = {{"a1++", "p1"}, {"b2", "q4"}, {"three", "3"}, {"two", "q3"}};
    ExpectHeld(b_, held);

    // The first device changes nothing this time: it must take over all four changes and leave the
    // server's copy as it was.
    Use(a_).WaitForUpload();
    ExpectHeld(a_, held);
}

TEST_F(OpenTogether, OfTwoOverlappingUploadsTheEarliersEntryIsOnTheServerWithinTenMinutes) {
    // Taken before the second device's upload, to be served later as the outdated copy.
    const Bytes older = targets_.Folder().Read(targets_.copy_name).value();
    Use(b_).AddEntry("earlier");
    b_.WaitForUpload();
    const Duration uploaded_at = world_.clock.Monotonic();
    ASSERT_THAT(OnServer(), IsSupersetOf({"earlier"}));

    // The other device read the copy before that upload landed, and its own lands after it.
    front_.ReplyToEvery("GET",
                        "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(older.size()) + "\r\n\r\n" +
                            std::string(AsText(older)),
                        Then::KeepOpen);
    // Without Use(), the first device has had no turn since the other's upload. Whatever copy it
    // fetches now is the outdated one, so its upload replaces a copy whose new entry it has never
    // seen.
    a_.AddEntry("later");
    a_.WaitForUpload();
    front_.StopReplyingToEvery("GET");
    ASSERT_THAT(OnServer(), IsSupersetOf({"later"}));

    // The first device sleeps, so the second has to notice the loss and repair it. The limit
    // counts from its own upload: if a minute has gone by since, nine are left.
    const bool healed = b_.GetScheduler().AdvanceUntil(
        [&] {
            const Titles titles = OnServer();
            return std::ranges::count(titles, "earlier") + std::ranges::count(titles, "later") == 2;
        },
        10min - (world_.clock.Monotonic() - uploaded_at));
    EXPECT_TRUE(healed) << "the server holds " << testing::PrintToString(OnServer());
    b_.WaitForUpload();
    EXPECT_THAT(b_.SavedTitles(), ElementsAre("earlier", "later", "one", "three", "two"));
    EXPECT_THAT(Use(a_).SavedTitles(), ElementsAre("earlier", "later", "one", "three", "two"));
}

TEST_F(OpenTogether, AnOlderCopyServedAgainTakesNothingAway) {
    const Bytes older = targets_.Folder().Read(targets_.copy_name).value();
    Use(b_).AddEntry("new on b");
    b_.WaitForUpload();
    // Written straight into the folder, past both devices, as if the server had gone back to an
    // earlier state.
    targets_.Write(TargetFolder, targets_.copy_name, older);

    // The first device reads the old copy and uploads it with its own entry added. "new on b" is
    // now saved on the second device alone.
    Use(a_).AddEntry("new on a");
    a_.WaitForUpload();
    b_.Restart();
    world_.clock.Skip(kWalk);
    EXPECT_THAT(UnlockAndHear(b_), HasSubstr(", 0 removed"));
    b_.WaitForUpload();

    const Titles all = {"new on a", "new on b", "one", "three", "two"};
    EXPECT_EQ(b_.SavedTitles(), all);
    EXPECT_EQ(OnServer(), all);
    EXPECT_EQ(Use(a_).SavedTitles(), all);
}

TEST_F(OpenTogether, OfAnEditAndADeleteOfOneEntryTheLaterWinsEverywhere) {
    // The first device is cut off while it acts, so that neither knows of the other's action.
    {
        SCOPED_TRACE("edited, then deleted");
        CutOff();
        // Use() moves the clock by 6 minutes before each action, so the second device's deletion
        // is clearly the later one.
        Use(a_).ChangePassword("one", "edited");
        Use(b_).DeleteEntry("one");
        b_.WaitForUpload();
        Reconnect();
        Use(a_).Wait(2min);
        a_.WaitForUpload();
        // The edit is the last to reach the server and still loses: the time of the change
        // decides, not the time of its upload.
        EXPECT_THAT(a_.SavedTitles(), ElementsAre("three", "two"));
        EXPECT_THAT(OnServer(), ElementsAre("three", "two"));
        EXPECT_THAT(Use(b_).SavedTitles(), ElementsAre("three", "two"));
    }
    SCOPED_TRACE("deleted, then edited");
    CutOff();
    Use(a_).DeleteEntry("two");
    Use(b_).ChangePassword("two", "edited later");
    b_.WaitForUpload();
    Reconnect();
    Use(a_).Wait(2min);
    a_.WaitForUpload();
    // Now the late arrival is a deletion, and the newer password outlives it.
    const Secrets edited = {{"three", "3"}, {"two", "edited later"}};
    ExpectHeld(a_, edited);
    EXPECT_EQ(SecretsOf(Use(b_).OnDisk().entries.entries), edited);
}

TEST_F(OpenTogether, ACopyDeletedByTheOtherDevicesSwitchIsNotUploadedAgain) {
    targets_.Switch(Use(b_), TargetNone);
    ASSERT_THAT(targets_.FilesAt(TargetFolder), IsEmpty());

    // Longer than the interval between reads, so the device meets the empty folder while it has
    // nothing new to send.
    Use(a_).Wait(11min);
    EXPECT_THAT(targets_.FilesAt(TargetFolder), IsEmpty());
    // A change of its own must not put the copy back either: it stays on this device until the
    // owner chooses the target again.
    a_.AddEntry("after the switch");
    a_.Wait(2min);
    EXPECT_THAT(targets_.FilesAt(TargetFolder), IsEmpty());
    EXPECT_THAT(a_.SavedTitles(), ElementsAre("after the switch", "one", "three", "two"));
    EXPECT_THAT(b_.SavedTitles(), ElementsAre("one", "three", "two"));

    // The owner is told that the copy has gone, and that choosing the target again puts it back.
    EXPECT_TRUE(a_.Shows("syncIndicator"));
    EXPECT_EQ(a_.TextOf("syncIndicatorCaption"), "Changes not sent");
    EXPECT_THAT(a_.TextOf("syncIndicatorHintText").toStdString(), HasSubstr("Choose the sync target again"));
    a_.OpenSettings();
    a_.Click("settingsSyncTarget");
    targets_.Choose(a_, targets_.FrontAccount());
    a_.Click("settingsBack");
    a_.LeaveSettings();
    EXPECT_THAT(OnServer(), ElementsAre("after the switch", "one", "three", "two"));
}

TEST_F(OpenTogether, AnImportLeavesADeletionAloneAndARowWithItsIdBringsItBack) {
    // Asked for before the deletion, as IdOf() finds only live entries.
    const std::string id = IdOf(a_, "two");
    Use(a_).DeleteEntry("two");
    a_.WaitForUpload();
    const Bytes workbook = targets_.Export(a_, TargetFolder);
    // The workbook was exported after the deletion and has no row for "two". That must count
    // neither as a removal nor as a reason to bring the entry back.
    EXPECT_THAT(targets_.Import(a_, TargetFolder, workbook).toStdString(),
                HasSubstr("\n0 added, 0 updated, 0 removed"));
    a_.WaitForUpload();

    Use(b_).AddEntry("on b");
    b_.WaitForUpload();
    const Titles left = {"on b", "one", "three"};
    EXPECT_EQ(b_.SavedTitles(), left);
    EXPECT_EQ(OnServer(), left);
    ASSERT_EQ(Use(a_).SavedTitles(), left);

    EntryList rows = EntrySpreadsheet::Import(targets_.Export(a_, TargetFolder)).value.value().entries;
    // The old id ties the row to the deleted entry instead of making a new one. The second field
    // is the one that holds the password.
    rows.push_back(DeepCopy(Entry{.id = id, .title = "two", .fields = {{}, {"", "back"}}}));
    EXPECT_THAT(targets_.Import(a_, TargetFolder, EntrySpreadsheet::Export(rows).value.value()).toStdString(),
                HasSubstr("\n1 added, 0 updated, 0 removed"));
    a_.WaitForUpload();
    const Titles all = {"on b", "one", "three", "two"};
    EXPECT_EQ(a_.SavedTitles(), all);
    EXPECT_EQ(OnServer(), all);
    EXPECT_EQ(Use(b_).SavedTitles(), all);
}

TEST_F(OpenTogether, ACopyThatComesWhileTheEditorIsOpenWaitsForItAndLeavesOneVersionOfTheEntry) {
    const std::string id = IdOf(a_, "two");
    Use(b_).DeleteEntry("two");
    b_.WaitForUpload();

    // The first device's read of the copy is under way when its owner opens the entry that the copy deletes.
    front_.Hold("GET");
    // Earlier reads are on record too, and only one that starts from here on will do.
    const std::size_t before = front_.Requests().size();
    const auto read_has_come = [&] {
        const std::vector<ScriptedServer::Request> requests = front_.Requests();
        return std::any_of(requests.begin() + static_cast<std::ptrdiff_t>(before), requests.end(),
                           [](const ScriptedServer::Request& request) { return request.method == "GET"; });
    };
    a_.GetScheduler().WaitForThreadsUntil(read_has_come);
    // Skips without Use(), whose ten seconds would run on past the moment when the read is out and
    // the editor must be opened.
    world_.clock.Skip(kWalk);
    a_.WaitUntil(read_has_come, "the read");
    a_.OpenEditor("two");
    front_.Release("GET");
    a_.GetScheduler().SetWaitsForThreads(true);
    a_.Wait(5s);
    // The deletion has arrived but must not pull the entry from under the open editor. The list is
    // narrowed to this entry here, so the search is cleared before ExpectHeld() compares all
    // titles.
    EXPECT_THAT(a_.ListedTitles(), ElementsAre("two"));
    a_.Fill("valueInput", "edited", &a_.Ui().Find("fieldRow1"));
    a_.LeaveEditor();
    a_.Search("");
    a_.WaitForUpload();

    // The edit came after the deletion, so it stays.
    const auto versions_of = [&](const EntryStore& store) {
        // A deleted entry leaves a marker with its id. Counting both lists shows a marker that
        // stayed beside the live entry, which would give 2.
        return std::ranges::count(store.entries, id, &Entry::id) +
               std::ranges::count(store.markers, id, &Entry::id);
    };
    EXPECT_EQ(versions_of(a_.OnDisk().entries), 1);
    EXPECT_EQ(versions_of(targets_.CopyAt(TargetFolder).entries), 1);
    const Secrets edited = {{"one", "1"}, {"three", "3"}, {"two", "edited"}};
    ExpectHeld(a_, edited);
    Use(b_).WaitForUpload();
    EXPECT_EQ(SecretsOf(b_.OnDisk().entries.entries), edited);

    // A deletion of it now wins everywhere.
    Use(a_).DeleteEntry("two");
    a_.WaitForUpload();
    Use(b_).WaitForUpload();
    // A second turn for the first device, after the other has merged and had its chance to upload,
    // shows that the entry does not come back from there.
    Use(a_).WaitForUpload();
    const Secrets deleted = {{"one", "1"}, {"three", "3"}};
    ExpectHeld(a_, deleted);
    EXPECT_EQ(SecretsOf(b_.OnDisk().entries.entries), deleted);
}

TEST_F(OpenTogether, ADeletedEntryShowsNowhereAndCountsInNoMessage) {
    Use(a_).DeleteEntry("two");
    a_.WaitForUpload();
    Use(b_).ChangePassword("one", "changed on b");
    b_.WaitForUpload();

    a_.Restart();
    world_.clock.Skip(kWalk);
    // The restarted device merges a copy that carries the other's edit along with its own deletion
    // of "two". Only the edit may be counted.
    EXPECT_THAT(UnlockAndHear(a_), HasSubstr("\n0 added, 1 updated, 0 removed"));
    EXPECT_THAT(a_.ListedTitles(), ElementsAre("one", "three"));
    a_.Search("two");
    EXPECT_THAT(a_.ListedTitles(), IsEmpty());
    a_.Search("");
    // Reading the export back shows the rows that an owner would find in the workbook.
    const EntryList rows = EntrySpreadsheet::Import(targets_.Export(a_, TargetFolder)).value.value().entries;
    Titles titles;
    for (const EntryPtr& row : rows)
        titles.push_back(row->title);
    EXPECT_THAT(titles, testing::UnorderedElementsAre("one", "three"));
}

}  // namespace
}  // namespace keyfold
