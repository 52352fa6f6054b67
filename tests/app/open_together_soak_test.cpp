#include <iostream>
#include <random>

#include <gmock/gmock.h>

#include "platform/files.h"
#include "tests/app/drawn_clock.h"
#include "tests/app/targets.h"
#include "tests/support/fixtures.h"
#include "tests/support/soak.h"
#include "vault/format/vault_json.h"
#include "vault/workbook/entry_spreadsheet.h"

namespace keyfold {
namespace {

using enum SyncMode;

/// What the owner has typed into one entry.
struct Secret {
    std::string title;
    std::string password;

    bool operator==(const Secret&) const = default;
};

/// One version of an entry, as one device made it. Without a secret, the entry was deleted.
struct Version {
    std::optional<Secret> secret;
    std::size_t seat = 0;
    /// The time that the device gave it.
    Timestamp modified;
    /// How far that was ahead of the world's.
    Duration skew{};
};

/// Two versions of an entry, each made on a device that had not seen the other: the merge decides by their
/// times, and keeps the loser in the backup of the device that held it.
struct Conflict {
    Version theirs;
    Version mine;
    /// Whether every clock stayed close enough to the world's for the later time to win.
    bool clocks_decide = true;
};

/// A version that lost, which the backup of the device that made it must hold.
struct Loser {
    std::size_t seat = 0;
    std::string id;
    Secret secret;
    /// By another version, or by a deletion.
    std::string how;
};

/// One owner walks back and forth between two devices that share a folder on Apache, both of them unlocked
/// at once unless the owner locked or closed one, or it crashed. Each reaches the folder through a stand-in,
/// which fails the given share of the requests. Each device has a clock of its own, drawn anew now and then.
///
/// A change made on a device after it has merged the latest version of the entry must win everywhere. Now
/// and then the owner hurries on to the other device before what was done on the first has left it, and
/// changes an entry there that has a version the device has not seen: of those two, the clocks decide.
class OpenTogetherSoak : public testing::TestWithParam<double> {
protected:
    static constexpr std::size_t kMostEntries = 12;
    static constexpr int kMostChanges = 4;
    /// Longer than an unlocked device waits before it reads the copy again.
    static constexpr Duration kWalk = 6min;
    static constexpr Duration kReadInterval = 5min;
    /// Reads in a row that the failing server may spoil.
    static constexpr int kMostReads = 8;
    static constexpr int kUnavailable = 503;
    /// Clocks apart by less than this decide by their times alone.
    static constexpr Duration kCloseClocks = 1h;

    enum class Left { Open, Locked, Closed, Crashed };

    struct Seat {
        Device device;
        TimeServer time_server;
        DrawnClock clock{device, time_server};
        Left left = Left::Open;
    };

    OpenTogetherSoak() {
        for (Seat& seat : seats_) {
            clocks_said_.push_back(seat.clock.Draw(random_));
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
        if (Draw(3) == 0)
            clocks_said_.at(SeatOf(seat)) = seat.clock.Draw(random_);
        SCOPED_TRACE("clocks: " + clocks_said_[0] + "; " + clocks_said_[1]);
        // What the device of the turn before did has not left it, and the owner does not wait for it.
        const bool hurried = std::exchange(cut_off_, false);
        targets_.Front().StopReplyingToEvery("PUT");
        Enter(seat, other, hurried);
        cut_off_ = conflicts_.empty() && !hurried && Draw(4) == 0;
        if (cut_off_)
            targets_.Front().ReplyToEvery("PUT", kUnavailable);
        for (int changes = Draw(kMostChanges) + 1; changes > 0 && !HasFailure(); --changes)
            Change(seat, /*may_import=*/!hurried && !cut_off_ && conflicts_.empty());
        Leave(seat, /*sent=*/!hurried && !cut_off_);
    }

    /// Until the device holds what the owner has entered on either, and both devices and the server hold the
    /// same side of each conflict. Time passes for the other too, where it was left open: what a failing
    /// server kept from leaving it goes once it tries again. In a hurry, the owner waits for none of that.
    void Enter(Seat& seat, Seat& other, bool hurried = false) {
        // What a device that was closed, crashed or locked still owes leaves it only once it runs again.
        if (&other != &seat && other.left != Left::Open && !hurried)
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
        seat.clock.ExpectPutBackIfAnswered();
        for (Seat& any : seats_) {
            if (!any.clock.IsWithin(kCloseClocks)) {
                for (auto& [number, conflict] : conflicts_)
                    conflict.clocks_decide = false;
            }
        }
        if (hurried)
            return;

        for (int reads = 0; reads < kMostReads && !CaughtUp(seat, other); ++reads) {
            if (other.left == Left::Open && &other != &seat)
                other.device.Wait(kReadInterval);
            device.Wait(kReadInterval);
            // The owner waits that long without a touch, and the device may lock itself meanwhile.
            if (device.Message() == MessageId::AutoLocked) {
                device.Answer(MessageId::AutoLocked);
                Unlock(device);
            }
        }
        ASSERT_TRUE(Holds(device->vault.state.Entries()->entries))
            << "the device holds "
            << testing::PrintToString(SecretsOf(device->vault.state.Entries()->entries))
            << ", the owner expects " << testing::PrintToString(ExpectedOf());
        ASSERT_TRUE(CaughtUp(seat, other)) << "a conflict is not decided alike everywhere";
        Settle();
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

    /// Unless all was `sent`, what the devices hold may not have reached the server yet.
    void Leave(Seat& seat, bool sent) {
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
        } else if (GetParam() == 0 && sent) {
            device.WaitForUpload();
            EXPECT_TRUE(Holds(targets_.CopyAt(TargetFolder).entries.entries))
                << "the server holds " << testing::PrintToString(SecretsOf(CopyEntries()));
        }
    }

    // The changes. Each is acknowledged once its verb returns: the device has saved it.

    /// Looks the entry up in the list. While the owner searches, a read in the background may bring in what
    /// the other device did to it; then the owner finds it changed or gone, and leaves it.
    bool StillListed(Device& device, int number, const Secret& seen) {
        device.Search(QString::fromStdString(seen.title));
        if (SecretOf(device->vault.state.Entries()->entries, number) == seen)
            return true;
        device.Search("");
        return false;
    }

    void Change(Seat& seat, bool may_import) {
        std::vector<int> held = HeldBy(seat.device);
        // The owner goes on with what was done on the other device, which this one has not seen.
        std::vector<int> behind;
        std::ranges::copy_if(held, std::back_inserter(behind), [&](int number) {
            return SecretOf(seat.device->vault.state.Entries()->entries, number) != heads_.at(number).secret;
        });
        if (!behind.empty() && Draw(2) == 0)
            held = behind;
        const int kind = Draw(10);
        if (held.empty() || (kind < 4 && ExpectedOf().size() < kMostEntries))
            Add(seat);
        else if (kind == 4 && may_import)
            Import(seat);
        else if (kind < 7)
            Edit(seat, held.at(Draw(held.size())));
        else
            Delete(seat, held.at(Draw(held.size())));
    }

    void Add(Seat& seat) {
        const int number = ++serial_;
        const Secret secret{NewText(), NewText()};
        seat.device.AddEntry(QString::fromStdString(secret.title), QString::fromStdString(secret.password));
        ids_[number] = IdOf(seat.device, secret.title);
        heads_[number] = Made(seat, number, secret);
    }

    void Edit(Seat& seat, int number) {
        Device& device = seat.device;
        const Secret seen = SecretOf(device->vault.state.Entries()->entries, number).value();
        if (!StillListed(device, number, seen))
            return;
        Secret secret = seen;
        if (Draw(2) == 0)
            device.RenameEntry(QString::fromStdString(seen.title),
                               QString::fromStdString(secret.title = NewText()));
        else
            device.ChangePassword(QString::fromStdString(seen.title),
                                  QString::fromStdString(secret.password = NewText()));
        Record(number, seen, Made(seat, number, secret));
    }

    void Delete(Seat& seat, int number) {
        const Secret seen = SecretOf(seat.device->vault.state.Entries()->entries, number).value();
        if (!StillListed(seat.device, number, seen))
            return;
        seat.device.DeleteEntry(QString::fromStdString(seen.title));
        Record(number, seen, Made(seat, number, std::nullopt));
    }

    /// A row's password changed, a row dropped, a row added, on a device that holds all the owner expects.
    /// The workbook travels while the server is well.
    void Import(Seat& seat) {
        Device& device = seat.device;
        targets_.Front().StopFailing();
        EntryList rows =
            EntrySpreadsheet::Import(targets_.Export(device, TargetFolder)).value.value().entries;
        ASSERT_EQ(SecretsOf(rows), ExpectedOf());
        const auto row_of = [&](int number) {
            return std::ranges::find(rows, heads_.at(number).secret->title,
                                     [](const EntryPtr& row) { return row->title; });
        };
        std::vector<int> alive = HeldBy(device);
        std::map<int, std::optional<Secret>> changed;
        const int edited = alive.at(Draw(alive.size()));
        Secret& secret = *(changed[edited] = heads_.at(edited).secret);
        (*row_of(edited))->fields.at(1).value = secret.password = NewText();
        if (Draw(2) == 0 && alive.size() > 3) {
            const int dropped = alive.at(Draw(alive.size()));
            rows.erase(row_of(dropped));
            changed[dropped] = std::nullopt;
        }
        std::optional<Secret> added;
        if (Draw(2) == 0) {
            added = Secret{NewText(), NewText()};
            rows.push_back(DeepCopy(Entry{.title = added->title, .fields = {{}, {"", added->password}}}));
        }
        targets_.Import(device, TargetFolder, EntrySpreadsheet::Export(rows).value.value());
        for (const auto& [number, now] : changed)
            Record(number, heads_.at(number).secret, Made(seat, number, now));
        if (added) {
            const int number = ++serial_;
            ids_[number] = IdOf(device, added->title);
            heads_[number] = Made(seat, number, added);
        }
        Fail();
    }

    // The model.

    /// The version that the device has just made, with the time it gave it.
    Version Made(Seat& seat, int number, std::optional<Secret> secret) {
        const EntryStore& store = *seat.device->vault.state.Entries();
        const std::string& id = ids_.at(number);
        Timestamp modified{};
        for (const EntryList* list : {&store.entries, &store.markers}) {
            const auto found = std::ranges::find(*list, id, [](const EntryPtr& entry) { return entry->id; });
            if (found != list->end())
                modified = (*found)->modified;
        }
        return {.secret = std::move(secret),
                .seat = SeatOf(seat),
                .modified = modified,
                .skew = modified - world_.clock.Wall()};
    }

    /// A change made over `seen`: a later one where that was the latest version, and one that the clocks
    /// decide against the latest where the device had not seen it.
    void Record(int number, const std::optional<Secret>& seen, Version made) {
        Version& head = heads_.at(number);
        if (head.secret == seen) {
            head = std::move(made);
            return;
        }
        if (head.seat == made.seat) {
            const auto said = [](const std::optional<Secret>& secret) {
                return secret ? secret->title + " " + secret->password : std::string("nothing");
            };
            ADD_FAILURE() << "the device lost its own change of " << ids_.at(number) << ", "
                          << said(head.secret) << ": it held " << said(seen);
            return;
        }
        if (!head.secret && !made.secret) {
            head = std::move(made);
            return;
        }
        const bool close = head.skew < kCloseClocks && head.skew > -kCloseClocks &&
                           made.skew < kCloseClocks && made.skew > -kCloseClocks;
        ++conflicts_seen_;
        conflicts_[number] = {.theirs = head, .mine = std::move(made), .clocks_decide = close};
    }

    /// Titles with passwords. Each conflict goes the way of the device that changed the entry last where its
    /// bit in `mine_mask` is set, and the other way where not.
    Secrets ExpectedOf(std::uint32_t mine_mask = 0) const {
        Secrets secrets;
        for (const auto& [number, head] : heads_) {
            std::optional<Secret> secret = head.secret;
            if (const auto conflict = conflicts_.find(number); conflict != conflicts_.end()) {
                const std::size_t place = std::distance(conflicts_.begin(), conflict);
                const bool mine = ((mine_mask >> place) & 1U) != 0;
                secret = mine ? conflict->second.mine.secret : conflict->second.theirs.secret;
            }
            if (secret)
                secrets.emplace(secret->title, secret->password);
        }
        return secrets;
    }

    /// Whether the entries are what the owner expects, with one side or the other of each conflict.
    bool Holds(const EntryList& entries) const {
        const Secrets held = SecretsOf(entries);
        for (std::uint32_t mask = 0; mask < (1U << conflicts_.size()); ++mask) {
            if (held == ExpectedOf(mask))
                return true;
        }
        return false;
    }

    /// Whether the device holds what the owner expects, and it, the other and the server hold the same side
    /// of each conflict.
    bool CaughtUp(Seat& seat, Seat& other) {
        const EntryList& mine = seat.device->vault.state.Entries()->entries;
        if (!Holds(mine))
            return false;
        const EntryList copy = CopyEntries();
        return std::ranges::all_of(conflicts_, [&](const auto& item) {
            const std::optional<Secret> side = SecretOf(mine, item.first);
            return SecretOf(other.device->vault.state.Entries()->entries, item.first) == side &&
                   SecretOf(copy, item.first) == side;
        });
    }

    /// Takes the side of each conflict that the devices hold. Where the clocks were close, the later time
    /// won; the version that lost is kept in the backup of the device where it was replaced or removed.
    void Settle() {
        const EntryList& held = seats_[0].device->vault.state.Entries()->entries;
        for (const auto& [number, conflict] : conflicts_) {
            const bool mine_won = SecretOf(held, number) == conflict.mine.secret;
            if (conflict.clocks_decide) {
                EXPECT_EQ(mine_won, conflict.mine.modified > conflict.theirs.modified)
                    << "of two versions of " << ids_.at(number) << " at "
                    << FormatTimestamp(conflict.theirs.modified) << " and "
                    << FormatTimestamp(conflict.mine.modified) << ", the earlier won";
            }
            const Version& loser = mine_won ? conflict.theirs : conflict.mine;
            const Version& winner = mine_won ? conflict.mine : conflict.theirs;
            if (loser.secret) {
                losers_.push_back({.seat = loser.seat,
                                   .id = ids_.at(number),
                                   .secret = *loser.secret,
                                   .how = winner.secret ? "replaced" : "removed"});
            }
            heads_[number] = mine_won ? conflict.mine : conflict.theirs;
        }
        conflicts_.clear();
    }

    void ExpectLosersKept() {
        for (const Loser& loser : losers_) {
            const std::filesystem::path backup =
                seats_.at(loser.seat).device.DataFolder() / "merge-removed.json";
            const std::optional removed = std::filesystem::exists(backup)
                                              ? VaultJson::ReadRemovedEntries(ReadText(backup))
                                              : std::optional<std::vector<VaultJson::RemovedEntry>>();
            const bool kept =
                removed && std::ranges::any_of(*removed, [&](const VaultJson::RemovedEntry& item) {
                    const Entry& entry = item.entry;
                    return entry.id == loser.id && entry.title == loser.secret.title &&
                           entry.fields.size() > 1 && entry.fields[1].value == loser.secret.password;
                });
            EXPECT_TRUE(kept) << "the backup of device " << loser.seat << " lacks " << loser.secret.title
                              << ", which a conflict " << loser.how << " there";
        }
    }

    [[nodiscard]] EntryList CopyEntries() { return targets_.CopyAt(TargetFolder).entries.entries; }

    /// The numbers of the entries that the device holds and that no conflict is about.
    [[nodiscard]] std::vector<int> HeldBy(Device& device) const {
        std::vector<int> numbers;
        for (const auto& [number, id] : ids_) {
            if (!conflicts_.contains(number) && SecretOf(device->vault.state.Entries()->entries, number))
                numbers.push_back(number);
        }
        return numbers;
    }

    [[nodiscard]] std::optional<Secret> SecretOf(const EntryList& entries, int number) const {
        const auto found =
            std::ranges::find(entries, ids_.at(number), [](const EntryPtr& entry) { return entry->id; });
        if (found == entries.end() || IsMarker(**found))
            return std::nullopt;
        return Secret{(*found)->title,
                      (*found)->fields.size() > 1 ? (*found)->fields[1].value : std::string()};
    }

    [[nodiscard]] static std::string IdOf(Device& device, const std::string& title) {
        for (const EntryPtr& entry : device->vault.state.Entries()->entries) {
            if (entry->title == title)
                return entry->id;
        }
        throw std::runtime_error("no entry has the title " + title);
    }

    [[nodiscard]] std::size_t SeatOf(const Seat& seat) const { return &seat == seats_.data() ? 0 : 1; }

    int Draw(std::size_t choices) { return static_cast<int>(random_() % choices); }
    /// None contains another, so a search finds one entry.
    std::string NewText() { return 'n' + std::to_string(++serial_) + 'x'; }

    Soak soak_{/*brief_rounds=*/30, /*long_rounds=*/150};
    std::mt19937 random_{soak_.Seed()};
    World world_;
    Targets targets_{world_, {TargetFolder}};
    std::array<Seat, 2> seats_{Seat{Device(world_), TimeServer(world_.clock)},
                               Seat{Device(world_), TimeServer(world_.clock)}};
    std::vector<std::string> clocks_said_;
    /// By a number that an entry keeps for life.
    std::map<int, Version> heads_;
    std::map<int, std::string> ids_;
    std::map<int, Conflict> conflicts_;
    std::vector<Loser> losers_;
    int serial_ = 0;
    int conflicts_seen_ = 0;
    /// Whether the server takes no upload in this turn.
    bool cut_off_ = false;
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
    targets_.Front().StopReplyingToEvery("PUT");
    for (Seat* seat : {&seats_[0], &seats_[1], &seats_[0]}) {
        world_.clock.Skip(kWalk);
        Enter(*seat, seat == &seats_[0] ? seats_[1] : seats_[0]);
        seat->device.WaitForUpload();
    }
    const Secrets expected = ExpectedOf();
    EXPECT_EQ(SecretsOf(CopyEntries()), expected);
    for (Seat& seat : seats_)
        EXPECT_EQ(SecretsOf(seat.device.OnDisk().entries.entries), expected);
    ExpectLosersKept();
    std::cout << "Conflicts of versions that had not seen each other: " << conflicts_seen_ << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Server, OpenTogetherSoak, testing::Values(0.0, 0.2),
                         [](const auto& info) { return info.param > 0 ? "FailingAFifth" : "Healthy"; });

}  // namespace
}  // namespace keyfold
