#include <random>

#include <gmock/gmock.h>

#include "tests/app/drawn_clock.h"
#include "tests/app/targets.h"
#include "tests/support/soak.h"
#include "vault/workbook/entry_spreadsheet.h"

namespace keyfold {
namespace {

using testing::HasSubstr;
using enum SyncMode;

/// What the owner has typed into one entry.
struct Secret {
    std::string title;
    std::string password;

    bool operator==(const Secret&) const = default;
};

/// What a vault should hold, by a number that an entry keeps for life. It knows no identifiers and no times.
using Model = std::map<int, Secret>;

/// Titles with their passwords, in a form in which a doubled entry shows too.
using Listing = std::multimap<std::string, std::string>;

Listing ListingOf(const Model& model) {
    Listing listing;
    for (const auto& [number, secret] : model)
        listing.emplace(secret.title, secret.password);
    return listing;
}

Listing ListingOf(const EntryStore& store) {
    Listing listing;
    for (const EntryPtr& entry : store.entries)
        listing.emplace(entry->title, entry->fields.at(1).value);
    return listing;
}

/// As the messages put it.
std::string Difference(const Model& from, const Model& to) {
    std::size_t kept = 0;
    std::size_t updated = 0;
    for (const auto& [number, secret] : from) {
        kept += to.count(number);
        updated += to.contains(number) && to.at(number) != secret ? 1 : 0;
    }
    return '\n' + std::to_string(to.size() - kept) + " added, " + std::to_string(updated) + " updated, " +
           std::to_string(from.size() - kept) + " removed";
}

/// One owner walks back and forth between two devices that share a folder on Apache.
class TwoDevices : public testing::Test {
protected:
    static constexpr std::size_t kMostEntries = 12;
    static constexpr int kMostChanges = 4;

    enum class Left { Open, Locked, Ended };

    struct Seat {
        Device device;
        TimeServer time_server;
        DrawnClock clock{device, time_server};
        /// What it held when it last entered the vault or was left.
        Model known;
        Left left = Left::Open;
    };

    TwoDevices() {
        for (Seat& seat : seats_) {
            clocks_said_.push_back(seat.clock.Draw(random_));
            targets_.FirstRun(seat.device, TargetFolder);
        }
    }

    void TakeTurn(Seat& seat, const Seat& other) {
        // A copy with fewer than half of a device's entries is refused by design, and they come back.
        fewest_entries_ = (other.known.size() + 1) / 2;
        WalkOver(seat);
        SCOPED_TRACE("clocks: " + clocks_said_[0] + "; " + clocks_said_[1]);
        Enter(seat);
        for (int changes = Draw(kMostChanges + 1); changes > 0 && !HasFailure(); --changes) {
            Change(seat.device);
            seat.known = truth_;
            if (Draw(8) == 0) {
                Leave(seat);
                Enter(seat);
            }
        }
        if (Draw(4) == 0 && !truth_.empty())
            WorkOffline(seat);
        Leave(seat);
    }

    /// Now and then the device's clock is set otherwise meanwhile.
    void WalkOver(Seat& seat) {
        world_.clock.Skip(std::chrono::seconds(10 + Draw(600)));
        if (Draw(3) == 0)
            clocks_said_.at(&seat == seats_.data() ? 0 : 1) = seat.clock.Draw(random_);
    }

    void Enter(Seat& seat) {
        Device& device = seat.device;
        if (seat.left == Left::Open)
            device.LetItLock();
        else if (seat.left == Left::Ended)
            device.Restart();
        device.Unlock();
        seat.clock.ExpectPutBackIfAnswered();
        // An open device may have read the copy in the background already, which tells nobody.
        if (seat.known != truth_ && device.Message()) {
            EXPECT_THAT(device.Answer(MessageId::RemoteMerged).toStdString(),
                        HasSubstr(Difference(seat.known, truth_)));
        }
        device.WaitFor("entryList");
        seat.known = truth_;
        EXPECT_EQ(ListingOf(device.OnDisk().entries), ListingOf(truth_));
        EXPECT_THAT(device.ListedTitles(), testing::UnorderedElementsAreArray(device.SavedTitles()));
    }

    /// The lock and the close button must themselves see to an upload that has not begun yet.
    void Leave(Seat& seat) {
        Device& device = seat.device;
        const int way = Draw(4);
        if (way == 0)
            device.LetItLock();
        else if (way == 1)
            device.CloseWindow();
        else
            device.WaitForUpload();
        seat.left = std::array{Left::Locked, Left::Ended, Left::Ended, Left::Open}.at(way);
        EXPECT_EQ(ListingOf(device.OnDisk().entries), ListingOf(truth_));
        EXPECT_EQ(ListingOf(targets_.CopyAt(TargetFolder).entries), ListingOf(truth_));
    }

    /// No deletions: one that was never uploaded leaves no trace by which a merge could know of it.
    void WorkOffline(Seat& seat) {
        seat.device.WaitForUpload();
        targets_.Folder().Stop();
        Edit(seat.device);
        Add(seat.device);
        seat.known = truth_;
        seat.left = Draw(2) == 0 ? Left::Ended : Left::Locked;
        if (seat.left == Left::Locked)
            seat.device.LetItLock();
        targets_.Folder().Start();
        Enter(seat);
    }

    void Change(Device& device) {
        const int kind = Draw(10);
        if (truth_.empty() || (kind < 4 && truth_.size() < kMostEntries))
            Add(device);
        else if (kind == 4)
            Import(device);
        else if (kind < 7 || truth_.size() <= fewest_entries_)
            Edit(device);
        else
            Delete(device);
    }

    void Add(Device& device) {
        const Secret& secret = NewSecret();
        device.AddEntry(QString::fromStdString(secret.title), QString::fromStdString(secret.password));
    }

    void Edit(Device& device) {
        Secret& secret = AnySecret()->second;
        device.OpenEditor(QString::fromStdString(secret.title));
        if (Draw(2) == 0)
            device.Fill("titleInput", QString::fromStdString(secret.title = NewText()));
        else
            device.Fill("valueInput", QString::fromStdString(secret.password = NewText()),
                        &device.Ui().Find("fieldRow1"));
        device.LeaveEditor();
    }

    void Delete(Device& device) {
        device.DeleteEntry(QString::fromStdString(truth_.extract(AnySecret()).mapped().title));
    }

    void Import(Device& device) {
        device.OpenSettings();
        device.Click("settingsExport");
        device.Answer(MessageId::ConfirmExport, MessageChoice::First);
        device.Answer(MessageId::ExportFinished);

        const Model before = truth_;
        const Bytes workbook = targets_.Folder().Read(targets_.workbook_name).value();
        EntryList rows = EntrySpreadsheet::Import(workbook).value.value().entries;
        ChangeRows(rows);
        targets_.Write(TargetFolder, targets_.workbook_name, EntrySpreadsheet::Export(rows).value.value());

        device.Click("settingsImport");
        device.Answer(MessageId::ConfirmImport, MessageChoice::First);
        EXPECT_THAT(device.Answer(MessageId::ImportFinished).toStdString(),
                    HasSubstr(Difference(before, truth_)));
        device.LeaveSettings();
    }

    void ChangeRows(EntryList& rows) {
        const auto row_of = [&](const Secret& secret) {
            return std::ranges::find(rows, secret.title, [](const EntryPtr& row) { return row->title; });
        };
        ASSERT_EQ(ListingOf(EntryStore{.entries = rows}), ListingOf(truth_));
        Secret& changed = AnySecret()->second;
        (*row_of(changed))->fields.at(1).value = changed.password = NewText();
        if (Draw(2) == 0 && truth_.size() > fewest_entries_)
            rows.erase(row_of(truth_.extract(AnySecret()).mapped()));
        if (Draw(2) == 0) {
            const Secret& added = NewSecret();
            rows.push_back(DeepCopy(Entry{.title = added.title, .fields = {{}, {"", added.password}}}));
        }
    }

    int Draw(std::size_t choices) { return static_cast<int>(random_() % choices); }
    Model::iterator AnySecret() { return std::next(truth_.begin(), Draw(truth_.size())); }
    /// None contains another, so a search finds one entry.
    std::string NewText() { return 'n' + std::to_string(++serial_) + 'x'; }
    const Secret& NewSecret() {
        const int number = ++serial_;
        return truth_[number] = {NewText(), NewText()};
    }

    Soak soak_{/*brief_rounds=*/16, /*long_rounds=*/100};
    std::mt19937 random_{soak_.Seed()};
    World world_;
    Targets targets_{world_, {TargetFolder}};
    std::array<Seat, 2> seats_{Seat{Device(world_), TimeServer(world_.clock)},
                               Seat{Device(world_), TimeServer(world_.clock)}};
    std::vector<std::string> clocks_said_;
    Model truth_;
    std::size_t fewest_entries_ = 0;
    int serial_ = 0;
};

TEST_F(TwoDevices, StayEqualAndNoEntryIsLostOrComesBack) {
    std::size_t turn = 0;
    for (; soak_.NextRound(); ++turn) {
        SCOPED_TRACE("seed " + std::to_string(soak_.Seed()) + ", turn " + std::to_string(turn));
        TakeTurn(seats_.at(turn % 2), seats_.at(1 - turn % 2));
    }
    WalkOver(seats_.at(turn % 2));
    Enter(seats_.at(turn % 2));
}

}  // namespace
}  // namespace keyfold
