#include <random>

#include <gmock/gmock.h>

#include "tests/app/targets.h"
#include "tests/support/fixtures.h"
#include "tests/support/soak.h"
#include "vault/entry_spreadsheet.h"

namespace keyfold {
namespace {

using enum SyncMode;

/// What the owner has typed into one entry.
struct Secret {
    std::string title;
    std::string password;
};

/// What both vaults and the copy should hold in the end, by a number that an entry keeps for life.
using Model = std::map<int, Secret>;

Secrets ExpectedOf(const Model& model) {
    Secrets secrets;
    for (const auto& [number, secret] : model)
        secrets.emplace(secret.title, secret.password);
    return secrets;
}

/// One owner walks back and forth between two devices that share a folder on Apache, both of them unlocked
/// at once unless the owner locked or closed one, or it crashed. Each reaches the folder through a stand-in,
/// which fails the given share of the requests.
class OpenTogetherSoak : public testing::TestWithParam<double> {
protected:
    static constexpr std::size_t kMostEntries = 12;
    static constexpr int kMostChanges = 4;
    /// Longer than an unlocked device waits before it reads the copy again.
    static constexpr Duration kWalk = 6min;
    static constexpr Duration kReadInterval = 5min;
    /// Reads in a row that the failing server may spoil.
    static constexpr int kMostReads = 8;

    enum class Left { Open, Locked, Closed, Crashed };

    struct Seat {
        Device device;
        Left left = Left::Open;
    };

    OpenTogetherSoak() {
        for (Seat& seat : seats_) {
            targets_.FirstRun(seat.device, targets_.FrontAccount());
            seat.device.LockAfterAnHour();
        }
        Fail();
    }

    void Fail() {
        if (GetParam() > 0)
            targets_.Front().FailShare(soak_.Seed(), GetParam());
    }

    void TakeTurn(Seat& seat, Seat& other) {
        world_.clock.Skip(kWalk + std::chrono::seconds(Draw(240)));
        Enter(seat, other);
        for (int changes = Draw(kMostChanges) + 1; changes > 0 && !HasFailure(); --changes)
            Change(seat.device);
        Leave(seat);
    }

    /// Until the device holds what the owner has entered on either. Time passes for the other too, where it
    /// was left open: what a failing server kept from leaving it goes once it tries again.
    void Enter(Seat& seat, Seat& other) {
        // What a device that was closed, crashed or locked still owes leaves it only once it runs again.
        if (&other != &seat && other.left != Left::Open)
            Wake(other);
        Device& device = seat.device;
        if (seat.left == Left::Closed)
            device.Restart();
        if (seat.left == Left::Open) {
            device.Wait(10s);
            // It may have slept through its interval, while the other was used.
            if (device.Message() == MessageId::AutoLocked)
                device.Answer(MessageId::AutoLocked);
        }
        if (!device.TakesInput("entryList"))
            Unlock(device);
        seat.left = Left::Open;
        const Secrets expected = ExpectedOf(truth_);
        for (int reads = 0;
             reads < kMostReads && SecretsOf(device->vault.state.Entries()->entries) != expected; ++reads) {
            if (other.left == Left::Open && &other != &seat)
                other.device.Wait(kReadInterval);
            device.Wait(kReadInterval);
            // The owner waits that long without a touch, and the device may lock itself meanwhile.
            if (device.Message() == MessageId::AutoLocked) {
                device.Answer(MessageId::AutoLocked);
                Unlock(device);
            }
        }
        ASSERT_EQ(SecretsOf(device->vault.state.Entries()->entries), expected);
        device.Search("");
        EXPECT_THAT(device.ListedTitles(), testing::UnorderedElementsAreArray(
                                               SortedTitlesOf(device->vault.state.Entries()->entries)));
    }

    /// The owner looks in on the other device, and leaves it open.
    void Wake(Seat& seat) {
        if (seat.left == Left::Closed || seat.left == Left::Crashed)
            seat.device.Restart();
        Unlock(seat.device);
        seat.left = Left::Open;
    }

    /// Answers whatever the unlock has to say.
    static void Unlock(Device& device) {
        device.Unlock();
        for (;;) {
            device.WaitUntil([&] { return device.TakesInput("entryList") || device.Message(); }, "the list");
            if (!device.Message())
                return;
            device.Answer(*device.Message());
        }
    }

    void Leave(Seat& seat) {
        Device& device = seat.device;
        const int way = Draw(5);
        if (way == 0) {
            // The other device sleeps through its interval too.
            device.LetItLock();
            seat.left = Left::Locked;
        } else if (way == 1) {
            device.CloseWindow();
            seat.left = Left::Closed;
        } else if (way == 2) {
            device.Restart();
            seat.left = Left::Crashed;
        } else if (GetParam() == 0) {
            device.WaitForUpload();
            EXPECT_EQ(SecretsOf(targets_.CopyAt(TargetFolder).entries.entries), ExpectedOf(truth_));
        }
    }

    void Change(Device& device) {
        const int kind = Draw(10);
        if (truth_.empty() || (kind < 4 && truth_.size() < kMostEntries))
            Add(device);
        else if (kind == 4)
            Import(device);
        else if (kind < 7)
            Edit(device);
        else
            device.DeleteEntry(QString::fromStdString(truth_.extract(AnySecret()).mapped().title));
    }

    void Add(Device& device) {
        const Secret& secret = NewSecret();
        device.AddEntry(QString::fromStdString(secret.title), QString::fromStdString(secret.password));
    }

    void Edit(Device& device) {
        Secret& secret = AnySecret()->second;
        if (Draw(2) == 0) {
            const std::string title = secret.title;
            device.RenameEntry(QString::fromStdString(title),
                               QString::fromStdString(secret.title = NewText()));
        } else {
            device.ChangePassword(QString::fromStdString(secret.title),
                                  QString::fromStdString(secret.password = NewText()));
        }
    }

    /// A row's password changed, a row dropped, a row added. The workbook travels while the server is well.
    void Import(Device& device) {
        targets_.Front().StopFailing();
        EntryList rows =
            EntrySpreadsheet::Import(targets_.Export(device, TargetFolder)).value.value().entries;
        ASSERT_EQ(SecretsOf(rows), ExpectedOf(truth_));
        const auto row_of = [&](const Secret& secret) {
            return std::ranges::find(rows, secret.title, [](const EntryPtr& row) { return row->title; });
        };
        Secret& changed = AnySecret()->second;
        (*row_of(changed))->fields.at(1).value = changed.password = NewText();
        if (Draw(2) == 0 && truth_.size() > 3)
            rows.erase(row_of(truth_.extract(AnySecret()).mapped()));
        if (Draw(2) == 0) {
            const Secret& added = NewSecret();
            rows.push_back(DeepCopy(Entry{.title = added.title, .fields = {{}, {"", added.password}}}));
        }
        targets_.Import(device, TargetFolder, EntrySpreadsheet::Export(rows).value.value());
        Fail();
    }

    int Draw(std::size_t choices) { return static_cast<int>(random_() % choices); }
    Model::iterator AnySecret() { return std::next(truth_.begin(), Draw(truth_.size())); }
    /// None contains another, so a search finds one entry.
    std::string NewText() { return 'n' + std::to_string(++serial_) + 'x'; }
    const Secret& NewSecret() {
        const int number = ++serial_;
        return truth_[number] = {NewText(), NewText()};
    }

    Soak soak_{/*brief_rounds=*/30, /*long_rounds=*/150};
    std::mt19937 random_{soak_.Seed()};
    World world_;
    Targets targets_{world_, {TargetFolder}};
    std::array<Seat, 2> seats_{Seat{Device(world_)}, Seat{Device(world_)}};
    Model truth_;
    int serial_ = 0;
};

TEST_P(OpenTogetherSoak, BothDevicesAndTheServerEndWithEveryEntryAndNoDeletedOne) {
    std::size_t at = 0;
    for (int turn = 0; soak_.NextRound(); ++turn) {
        SCOPED_TRACE("seed " + std::to_string(soak_.Seed()) + ", turn " + std::to_string(turn));
        // Now and then the owner stays with the same device.
        at = Draw(4) == 0 ? at : 1 - at;
        TakeTurn(seats_.at(at), seats_.at(1 - at));
    }
    if (HasFailure())
        return;

    SCOPED_TRACE("once the server is well");
    targets_.Front().StopFailing();
    for (Seat* seat : {&seats_[0], &seats_[1], &seats_[0]}) {
        world_.clock.Skip(kWalk);
        Enter(*seat, seat == &seats_[0] ? seats_[1] : seats_[0]);
        seat->device.WaitForUpload();
    }
    const Secrets expected = ExpectedOf(truth_);
    EXPECT_EQ(SecretsOf(targets_.CopyAt(TargetFolder).entries.entries), expected);
    for (Seat& seat : seats_)
        EXPECT_EQ(SecretsOf(seat.device.OnDisk().entries.entries), expected);
}

INSTANTIATE_TEST_SUITE_P(Server, OpenTogetherSoak, testing::Values(0.0, 0.2),
                         [](const auto& info) { return info.param > 0 ? "FailingAFifth" : "Healthy"; });

}  // namespace
}  // namespace keyfold
