/*
 * Runs a device into damaged copies, broken connections and wrong accounts, and checks that it
 * shows the right message and loses nothing. Each test hands ExpectMessageAndNoLoss a table of
 * cases, which run in order on one device: a case spoils something, the targets' files are noted,
 * the device acts and the message is answered, and then files, vault and settings are compared.
 * What a case writes to a target stays there for the cases after it, so the order within a table
 * matters.
 */
#include <list>

#include <gmock/gmock.h>

#include "platform/random.h"
#include "tests/app/targets.h"
#include "tests/sealing/test_tables.h"
#include "tests/support/fixtures.h"
#include "tests/sync/switch/vault_picture.h"
#include "tests/vault/sample_entries.h"
#include "vault/format/vault_format.h"

namespace keyfold {
namespace {

using enum SyncMode;
using enum MessageId;

/// Far more than a handshake and a probe take, and half of a vault with `Bulky` in it.
constexpr int kCutAfter = 30'000;
constexpr int kNeverCut = 1 << 30;

// An entry that compression cannot make small, since its values are random: 4 fields of 15,000
// bytes hold 60,000 bytes, so that a line cut after 30,000 breaks in the middle of the transfer.
EntryPtr Bulky(const std::string& title) {
    constexpr std::size_t kFields = 4;
    EntryPtr entry = DeepCopy(Entry{.id = title, .title = title});
    while (entry->fields.size() < kFields)
        entry->fields.push_back({.value = ToBase64(Random::Draw(kCutAfter / 2))});
    return entry;
}

struct Case {
    const char* name;
    /// Spoils something. What the targets hold afterwards must stay.
    std::function<void()> spoil;
    /// Runs into it, up to the message.
    std::function<void()> act;
    // The message that must come up after `act`; any other one makes Answer wait in vain and
    // throw.
    MessageId message;
};

/// A device that syncs with provider B, and a remote folder that holds a copy with another entry.
class BadInput : public testing::Test {
protected:
    BadInput() {
        targets_.FirstRun(device_, TargetB);
        // Put straight into the state before AddEntry, so that the upload awaited below carries
        // both entries.
        device_->vault.state.Entries()->entries.push_back(Bulky("bulky"));
        device_.AddEntry("bank", "s3cret");
        device_.WaitForUpload();
        PutCopy(device_.Record(), SampleEntries(1));
    }

    void ExpectMessageAndNoLoss(const std::vector<Case>& cases) {
        const AppRecord record = device_.Record();
        // Taken once for the whole table, so a loss in one case also shows in the cases after it.
        const std::vector<Entry> entries = ValuesOf(device_->vault.state.Entries()->entries);
        for (const Case& bad : cases) {
            SCOPED_TRACE(bad.name);
            bad.spoil();
            // Noted after `spoil` and before `act`: a copy that was spoiled on purpose must stay
            // as it is too, and the device may not write its own over it.
            const std::array files{targets_.FilesAt(TargetB), targets_.FilesAt(TargetFolder)};
            bad.act();
            device_.Answer(bad.message);
            // The fault is lifted before the wait, as otherwise it could hold back the very upload
            // that the wait is meant to reveal.
            cloud_.Recover();
            // Time for an upload that should not come.
            device_.Wait(2s);

            EXPECT_TRUE(targets_.FilesAt(TargetB) == files[0]);
            EXPECT_TRUE(targets_.FilesAt(TargetFolder) == files[1]);
            // The vault is checked both as saved and as held in memory, since either could have
            // changed without the other.
            for (const VaultStores& vault :
                 {device_.OnDisk(), *device_->vault.state.TakeSnapshot(device_->time)}) {
                EXPECT_TRUE(ValuesOf(vault.entries.entries) == entries);
                EXPECT_EQ(vault.settings.Current().GetSyncMode(), TargetB);
                EXPECT_EQ(vault.settings.Current().vault_id, record.vault_id);
            }
        }
    }

    // `record` is a copy, so the new vault id goes into the file alone and the device keeps its
    // own.
    void PutCopy(AppRecord record, const EntryList& entries) {
        record.NewVaultId();
        targets_.Write(TargetFolder, targets_.copy_name, SealedCopy(device_->sealer, record, entries));
    }

    /// The folder, over a line that breaks after so many bytes.
    RemoteFolderAccount OverABadLine(int most_up, int most_down) {
        RemoteFolderAccount account = targets_.Folder().Account();
        QUrl url(QString::fromStdString(account.url));
        PeerProcess& relay = relays_.emplace_back();
        relay.Start(PeerProcess::kPython,
                    {SourcePath("tests/app/cutting_relay.py"), std::to_string(relay.Port()),
                     std::to_string(url.port()), std::to_string(most_up), std::to_string(most_down)});
        // The relay had to be told the folder's own port first, which this overwrites in `url`.
        url.setPort(relay.Port());
        account.url = url.toString().toStdString();
        return account;
    }

    /// Each of these gives a case's `spoil`.
    std::function<void()> Puts(SyncMode target, std::string name, Bytes content) {
        // Captures by value, because the function runs long after Puts has returned. `content` is
        // made while the table is being built, before its first case runs.
        return [=, this] { targets_.Write(target, name, content); };
    }
    std::function<void()> Breaks(std::string requests, std::string delivery) {
        return [=, this] { cloud_.Inject({requests, /*status=*/200, "the first half", delivery}); };
    }

    Bytes Truncated() {
        return UnopenedCopy(device_->sealer, [this] {
            Bytes copy = SealedCopy(device_->sealer, device_.Record(), SampleEntries(3));
            copy.resize(copy.size() / 2);
            return copy;
        });
    }
    // Sealed by the device's own sealer and given a checksum, so that the fault lies only in what
    // is inside. In a switch this brings up RemoteCopyDamaged, where a truncated copy brings up
    // TransferFailed.
    Bytes NotCompressed() {
        Bytes copy = device_->sealer.Seal(AsBytes("no gzip")).value();
        VaultFormat::AppendChecksum(copy);
        return copy;
    }
    Bytes UnderOtherTables() {
        SealingTables tables = TestTables();
        // Reversing this one table is the only difference from the tables the device itself uses.
        std::ranges::reverse(tables.mask_table);
        SealedBlob sealer(tables);
        return UnopenedCopy(device_->sealer,
                            [&] { return SealedCopy(sealer, device_.Record(), SampleEntries(3)); });
    }

    // Declared first, since the targets and the device are built on it and have to be gone before
    // it is.
    World world_;
    Targets targets_{world_, {TargetB, TargetFolder}};
    CloudStandIn& cloud_ = targets_.Cloud(TargetB);
    // Kept by the fixture because the accounts that OverABadLine returns lead through these
    // processes after it has returned.
    std::list<PeerProcess> relays_;
    Device device_{world_};
};

TEST_F(BadInput, InASwitch) {
    // Shared by the cases: `spoil` fills it in, and `act` enters it on the device.
    RemoteFolderAccount account;
    const RemoteFolderAccount good = targets_.Folder().Account();
    const ApachePeer untrusted(world_.authority.IssueUntrusted());
    // Enters no account, so the cases that use it alone rely on one that an earlier case has
    // entered.
    const auto choose = [&] { device_.Click("targetFolder"); };
    const auto pass_the_test = [&] {
        device_.EnterFolder(account);
        device_.Answer(ConnectionSucceeded);
    };
    // Goes on after the failed connection test and chooses the folder all the same, so that the
    // switch itself runs into the fault.
    const auto fail_the_test_and_insist = [&] {
        device_.EnterFolder(account);
        device_.Answer(ConnectionFailed);
        device_.Click("settingsBack");
        choose();
    };
    const std::string& copy = targets_.copy_name;

    device_.OpenSettings();
    device_.Click("settingsSyncTarget");
    ExpectMessageAndNoLoss({
        {"wrong password",
         [&] {
             account = {good.url, good.user, "wrong"};
         },
         fail_the_test_and_insist, TransferFailed},
        {"http",
         [&] {
             account = {"http" + good.url.substr(good.url.find(':')), good.user, good.password};
         },
         fail_the_test_and_insist, TransferFailed},
        {"untrusted certificate", [&] { account = untrusted.Account(); }, fail_the_test_and_insist,
         TransferFailed},
        {"gone in mid-upload", [&] { account = OverABadLine(kCutAfter, kNeverCut); }, pass_the_test,
         TransferFailed},
        {"gone in mid-download",
         [&] {
             // Uploads pass whole and only the download is cut, so the folder needs a copy of more
             // than 30,000 bytes, which the next line puts there.
             account = OverABadLine(kNeverCut, kCutAfter);
             PutCopy(device_.Record(), {Bulky("theirs")});
         },
         pass_the_test, TransferFailed},
        {"truncated copy", Puts(TargetFolder, copy, Truncated()), choose, TransferFailed},
        {"damaged copy", Puts(TargetFolder, copy, NotCompressed()), choose, RemoteCopyDamaged},
        {"other tables", Puts(TargetFolder, copy, UnderOtherTables()), choose, TransferFailed},
        {"another account", [&] { PutCopy({.name = "other@example.org"}, SampleEntries(3)); }, choose,
         ForeignAccount},
    });
    // A provider without client settings could only fail, so it cannot be chosen at all.
    EXPECT_FALSE(device_.Ui().Find("targetA").TakesInput());
}

TEST_F(BadInput, InTheSettings) {
    const auto confirm = [&](const char* row, MessageId question) {
        return [=, this] {
            device_.Click(row);
            device_.Answer(question, MessageChoice::First);
        };
    };
    const auto import = confirm("settingsImport", ConfirmImport);

    device_.OpenSettings();
    // "no workbook" has to come first: the case after it writes a workbook that stays on the
    // provider.
    ExpectMessageAndNoLoss({
        {"no workbook", [] {}, import, WorkbookNotFound},
        {"broken workbook", Puts(TargetB, targets_.workbook_name, ToBytes("PK\x03\x04 and no more")), import,
         WorkbookUnreadable},
        {"gone in mid-import", Breaks("/download", "cut"), import, TransferFailed},
        {"gone in mid-export", Breaks("/upload", "dropped"), confirm("settingsExport", ConfirmExport),
         TransferFailed},
    });

    // The copy is written once more after this one, in case the first upload did arrive.
    const std::string vault_id = device_.Record().vault_id;
    // Not a case of the table, because the copy on the provider is written again here, and the
    // table demands that the files stay as they were.
    Breaks("/upload", "dropped")();
    confirm("settingsNewVaultId", ConfirmNewVaultId)();
    device_.Answer(TransferFailed);
    cloud_.Recover();
    device_.WaitForUpload();
    // After the failure the old id must hold in both places, or the device and its copy would no
    // longer belong together.
    EXPECT_EQ(device_.OnDisk().settings.Current().vault_id, vault_id);
    EXPECT_EQ(targets_.CopyAt(TargetB).settings.Current().vault_id, vault_id);
}

TEST_F(BadInput, OnEntering) {
    // Locking and unlocking makes the device read the remote copy anew.
    const auto enter = [&] {
        device_.LetItLock();
        device_.Unlock();
    };
    const std::string& copy = targets_.copy_name;

    // The broken download comes first, while the provider still holds the device's own intact
    // copy.
    ExpectMessageAndNoLoss({
        {"gone in mid-download", Breaks("/download", "cut"), enter, StartupSyncFailed},
        {"truncated copy", Puts(TargetB, copy, Truncated()), enter, RemoteCopyUnusable},
        {"damaged copy", Puts(TargetB, copy, NotCompressed()), enter, RemoteCopyUnusable},
        {"other tables", Puts(TargetB, copy, UnderOtherTables()), enter, RemoteCopyUnusable},
    });
}

}  // namespace
}  // namespace keyfold
