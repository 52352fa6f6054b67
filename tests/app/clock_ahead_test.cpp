#include <gmock/gmock.h>

#include "tests/app/targets.h"
#include "tests/support/fixtures.h"
#include "vault/workbook/entry_spreadsheet.h"

namespace keyfold {
namespace {

using testing::HasSubstr;
using enum SyncMode;

/// Longer than an unlocked device waits before it reads the copy again.
constexpr Duration kWalk = 6min;
constexpr Duration kReadInterval = 5min;
/// Reads of the copy after which a change that would come undone has done so.
constexpr int kReadsAfter = 4;
constexpr Duration kAYear = std::chrono::days(365);
constexpr Duration kThreeDays = std::chrono::days(3);
/// Ahead, but by less than the merge takes as a wrong clock's.
constexpr Duration kHalfADay = 12h;

/// Two devices on one folder on Apache, both unlocked all along and both reaching it through a stand-in that
/// notes every request. The first device's clock is ahead of the second's. The first added an entry, "fast",
/// which the second has taken in; the second added two more, which the first has taken in.
///
/// Only the device that is used runs: the other sleeps, and catches up when its turn comes.
class ClockAhead : public testing::Test {
protected:
    explicit ClockAhead(Duration ahead) {
        fast_.clock.SetOffset(ahead);
        fast_.Restart();
        targets_.FirstRun(fast_, targets_.FrontAccount());
        fast_.AddEntry("fast", "f");
        fast_.WaitForUpload();
        targets_.FirstRun(slow_, targets_.FrontAccount());
        slow_.AddEntry("one", "1");
        slow_.AddEntry("two", "2");
        slow_.WaitForUpload();
        for (Device* device : {&fast_, &slow_})
            device->LockAfterAnHour();
        Use(fast_).Wait(kReadInterval);
        EXPECT_EQ(SecretsOf(fast_->vault.state.Entries()->entries), kBase);
    }

    /// The owner walks over to the device, which has slept meanwhile, and unlocks it if it has locked itself.
    Device& Use(Device& device) {
        world_.clock.Skip(kWalk);
        device.Wait(10s);
        if (device.Message() == MessageId::AutoLocked) {
            device.Answer(MessageId::AutoLocked);
            device.Unlock();
            if (device.Message() == MessageId::RemoteMerged)
                device.Answer(MessageId::RemoteMerged);
            device.WaitFor("entryList");
        }
        return device;
    }

    /// Each device in turn reads the copy now and then, and uploads what it owes.
    void ReadOnBoth(int reads = kReadsAfter) {
        for (int read = 0; read < reads; ++read) {
            for (Device* device : {&fast_, &slow_}) {
                Use(*device).Wait(kReadInterval);
                device->WaitForUpload();
            }
        }
    }

    /// Both devices and the server hold that.
    void ExpectEverywhere(const Secrets& expected) {
        EXPECT_EQ(SecretsOf(fast_.OnDisk().entries.entries), expected) << "on the fast device";
        EXPECT_EQ(SecretsOf(slow_.OnDisk().entries.entries), expected) << "on the other device";
        EXPECT_EQ(SecretsOf(targets_.CopyAt(TargetFolder).entries.entries), expected) << "on the server";
    }

    /// Requests for the copy.
    [[nodiscard]] std::size_t Count(const std::string& method) const {
        const std::vector<ScriptedServer::Request> requests = front_.Requests();
        return static_cast<std::size_t>(std::ranges::count_if(requests, [&](const auto& request) {
            return request.method == method && request.target.ends_with(targets_.copy_name);
        }));
    }

    inline static const Secrets kBase = {{"fast", "f"}, {"one", "1"}, {"two", "2"}};

    World world_;
    Targets targets_{world_, {TargetFolder}};
    ScriptedServer& front_ = targets_.Front();
    Device fast_{world_};
    Device slow_{world_};
};

/// Far enough ahead that the merge takes the time as a wrong clock's.
class FarAhead : public ClockAhead, public testing::WithParamInterface<Duration> {
protected:
    FarAhead() : ClockAhead(GetParam()) {}
};

TEST_P(FarAhead, ADeletionElsewhereStaysDeletedEverywhere) {
    Use(slow_).DeleteEntry("fast");
    slow_.WaitForUpload();
    ReadOnBoth();
    ExpectEverywhere({{"one", "1"}, {"two", "2"}});
}

TEST_P(FarAhead, AnEditElsewhereWinsEverywhereAndStays) {
    Use(slow_).ChangePassword("fast", "edited");
    slow_.WaitForUpload();
    ReadOnBoth();
    ExpectEverywhere({{"fast", "edited"}, {"one", "1"}, {"two", "2"}});

    SCOPED_TRACE("edited again");
    Use(slow_).ChangePassword("fast", "edited again");
    slow_.WaitForUpload();
    ReadOnBoth();
    ExpectEverywhere({{"fast", "edited again"}, {"one", "1"}, {"two", "2"}});
}

TEST_P(FarAhead, ReadingTheUnchangedCopyAgainChangesNothingAndSavesNothing) {
    // A copy served without a validator is downloaded and merged at every read.
    const Bytes copy = targets_.Folder().Read(targets_.copy_name).value();
    front_.ReplyToEvery("GET",
                        "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(copy.size()) + "\r\n\r\n" +
                            std::string(AsText(copy)),
                        ScriptedServer::Then::KeepOpen);
    Use(slow_).Wait(kReadInterval);
    slow_.WaitForUpload();
    const Bytes saved = ReadBytes(slow_->vault.file.Path());
    const std::size_t uploads = Count("PUT");
    const std::size_t reads = Count("GET");

    slow_.Wait(kReadsAfter * kReadInterval);
    slow_.WaitForUpload();
    EXPECT_GE(Count("GET"), reads + kReadsAfter) << "the copy was not read again";
    EXPECT_TRUE(ReadBytes(slow_->vault.file.Path()) == saved) << "the vault was saved";
    EXPECT_EQ(Count("PUT"), uploads);
    EXPECT_EQ(SecretsOf(slow_->vault.state.Entries()->entries), kBase);
}

TEST_P(FarAhead, NothingGoesBackAndForthAndTheFastDevicesLaterEditTravels) {
    // The other device uploads the entry as it took it in, beside a change of its own. What the fast device
    // holds then differs from the copy only in the time that was taken in.
    Use(slow_).ChangePassword("one", "changed");
    slow_.WaitForUpload();
    const std::size_t uploads = Count("PUT");
    ReadOnBoth();
    EXPECT_EQ(Count("PUT"), uploads) << "uploads over a quiet stretch";
    ExpectEverywhere({{"fast", "f"}, {"one", "changed"}, {"two", "2"}});

    SCOPED_TRACE("the fast device edits it");
    Use(fast_).ChangePassword("fast", "later");
    fast_.WaitForUpload();
    ReadOnBoth();
    ExpectEverywhere({{"fast", "later"}, {"one", "changed"}, {"two", "2"}});
}

INSTANTIATE_TEST_SUITE_P(Clock, FarAhead, testing::Values(kAYear, kThreeDays),
                         [](const auto& info) { return info.param == kAYear ? "AYear" : "ThreeDays"; });

/// Ahead by less than a day: the merge takes the fast device's times as they are.
class SlightlyAhead : public ClockAhead {
protected:
    SlightlyAhead() : ClockAhead(kHalfADay) {}
};

TEST_F(SlightlyAhead, AnImportElsewhereWinsOverTheTimesAheadOfItsClock) {
    Use(fast_).DeleteEntry("two");
    fast_.WaitForUpload();
    Use(slow_).Wait(kReadInterval);
    slow_.WaitForUpload();
    const std::string two_id = [&] {
        for (const EntryPtr& marker : slow_.OnDisk().entries.markers)
            return marker->id;
        throw std::runtime_error("the deletion did not reach the other device");
    }();

    EntryList rows = EntrySpreadsheet::Import(targets_.Export(slow_, TargetFolder)).value.value().entries;
    const auto fast = std::ranges::find(rows, "fast", [](const EntryPtr& row) { return row->title; });
    ASSERT_NE(fast, rows.end());
    (*fast)->fields.at(1).value = "imported";
    rows.push_back(DeepCopy(Entry{.id = two_id, .title = "two", .fields = {{}, {"", "back"}}}));
    EXPECT_THAT(
        targets_.Import(slow_, TargetFolder, EntrySpreadsheet::Export(rows).value.value()).toStdString(),
        HasSubstr("\n1 added, 1 updated, 0 removed"));
    slow_.WaitForUpload();
    ReadOnBoth();
    ExpectEverywhere({{"fast", "imported"}, {"one", "1"}, {"two", "back"}});
}

}  // namespace
}  // namespace keyfold
