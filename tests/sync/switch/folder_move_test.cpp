/*
 * Moves a synced vault from one folder server to another and checks what lies at both addresses
 * afterwards. The fixture uploads three entries to the old server and keeps those bytes for
 * comparison. A test then plants a copy at the new address or spoils the account, and asks for the
 * move. A move that works merges the copies, and a refused one must leave the device and both
 * servers as they were.
 */
#include <gmock/gmock.h>

#include "sync/switch/target_switch.h"
#include "tests/sync/folder/folder_rig.h"
#include "tests/sync/switch/vault_picture.h"
#include "tests/sync/sync_device.h"
#include "tests/vault/sample_entries.h"
#include "vault/remote/vault_names.h"

namespace keyfold {
namespace {

using testing::ElementsAre;
using enum SwitchResult;

/// A device that syncs three entries with a folder on Apache, and a second server to move to.
class FolderMoveTest : public testing::Test {
protected:
    FolderMoveTest() {
        EXPECT_TRUE(device_.SignIn().Succeeded());
        for (const char* title : {"one", "two", "three"})
            vault_.AddEntry(title);
        vault_.Save();
        vault_.Await(vault_->remote.UploadIfPendingAsync());
        name_ = VaultNames::GetDataFileName(&vault_.Record());
        old_copy_ = old_server_.ReadStored(name_).value();
    }
    ~FolderMoveTest() override { vault_.scheduler.Shutdown(); }

    // A changed address has to go through MoveFolder: the account must count as a move, and
    // storing it directly must be declined first.
    SwitchResult MoveTo(const RemoteFolderAccount& account) {
        EXPECT_TRUE(switch_.IsMove(account));
        EXPECT_FALSE(switch_.StoreFolderAccount(account));
        return vault_.Await(switch_.MoveFolder(account));
    }

    // The new address is compared with what lay there just before, not with nothing, so the check
    // serves both an empty server and one with a planted copy.
    void ExpectRefused(const RemoteFolderAccount& account, SwitchResult expected) {
        const VaultPicture before(vault_);
        const std::optional<Bytes> new_copy = new_server_.Read(name_);
        EXPECT_EQ(MoveTo(account), expected);
        EXPECT_EQ(VaultPicture(vault_), before);
        EXPECT_EQ(old_server_.ReadStored(name_), old_copy_);
        EXPECT_EQ(new_server_.Read(name_), new_copy);
    }

    std::vector<std::string> TitlesIn(const std::optional<Bytes>& copy) {
        return TitlesOf(VaultFormat::Load(copy, vault_.sealer).stores.value().entries.entries);
    }

    // The order matters: both servers get their certificates from the authority, the device is
    // built on the old server, and the switch works on the device's vault.
    TestAuthority authority_;
    FolderRig old_server_{authority_};
    ApachePeer new_server_{authority_.Issue()};
    SyncDevice device_{old_server_, authority_.CaFile()};
    VaultRig& vault_ = device_.Vault();
    TargetSwitch switch_{vault_.Vault(), vault_.sealer};
    std::string name_;
    Bytes old_copy_;
};

TEST_F(FolderMoveTest, TheCopyAtTheNewAddressIsMergedAndTheOldOneStays) {
    const EntryList theirs{DeepCopy(Entry{.id = "4", .title = "four"}),
                           DeepCopy(Entry{.id = "5", .title = "five"})};
    new_server_.Write(name_, SealedCopy(vault_.sealer, vault_.Record(), theirs));

    EXPECT_EQ(MoveTo(new_server_.Account()), Merged);

    EXPECT_THAT(TitlesIn(new_server_.Read(name_)), ElementsAre("one", "two", "three", "four", "five"));
    EXPECT_EQ(old_server_.ReadStored(name_), old_copy_);
    // Loads the vault again first, so that the new account has to come from what the move stored.
    vault_.Load();
    EXPECT_EQ(switch_.Folder().GetAccount(), new_server_.Account());
}

TEST_F(FolderMoveTest, AnotherSpellingOfTheSameAddressKeepsTheCopy) {
    RemoteFolderAccount account = switch_.Folder().GetAccount();
    // Old and new address are now one server, so the copy is merged with itself: three entries
    // must stay three, not become six, and must not be deleted as an old copy.
    account.url.replace(account.url.find("127.0.0.1"), 9, "localhost");

    EXPECT_EQ(MoveTo(account), Merged);

    EXPECT_THAT(TitlesIn(old_server_.ReadStored(name_)), ElementsAre("one", "two", "three"));
}

TEST_F(FolderMoveTest, AServerThatCannotBeUsedChangesNothing) {
    RemoteFolderAccount wrong_password = new_server_.Account();
    wrong_password.password = "wrong";
    ExpectRefused(wrong_password, TransferFailed);

    RemoteFolderAccount plain_http = new_server_.Account();
    plain_http.url.erase(plain_http.url.find("s://"), 1);
    ExpectRefused(plain_http, TransferFailed);

    const ApachePeer untrusted(authority_.IssueUntrusted());
    ExpectRefused(untrusted.Account(), TransferFailed);
    ExpectRefused({}, TransferFailed);

    // Stopped last, so that the wrong password and the plain address above are tried against a
    // running server.
    new_server_.Stop();
    ExpectRefused(new_server_.Account(), TransferFailed);
}

TEST_F(FolderMoveTest, ACopyThatCannotBeUsedIsNotOverwritten) {
    new_server_.Write(name_, UnopenedCopy(vault_.sealer, [this] {
                          Bytes copy = SealedCopy(vault_.sealer, vault_.Record(), SampleEntries(3));
                          copy.resize(copy.size() / 2);
                          return copy;
                      }));
    ExpectRefused(new_server_.Account(), TransferFailed);

    // This copy opens and carries a checksum, but its content is not compressed. It therefore
    // fails only at unpacking, which gives CopyDamaged where the halved copy above gave
    // TransferFailed.
    Bytes not_compressed = vault_.sealer.Seal(AsBytes("no gzip")).value();
    VaultFormat::AppendChecksum(not_compressed);
    new_server_.Write(name_, not_compressed);
    ExpectRefused(new_server_.Account(), CopyDamaged);

    new_server_.Write(name_, SealedCopy(vault_.sealer, {.name = "other@example.org"}, SampleEntries(3)));
    ExpectRefused(new_server_.Account(), OtherAccount);

    SealingTables tables = TestTables();
    // XOR with 1 changes the byte whatever its value, so the two sealers are sure to differ.
    tables.magic[0] ^= 1;
    SealedBlob other_sealer(tables);
    // The draws are judged with the vault's own sealer, because that is the one the device will
    // read the copy with.
    new_server_.Write(name_, UnopenedCopy(vault_.sealer, [&] {
                          return SealedCopy(other_sealer, vault_.Record(), SampleEntries(3));
                      }));
    ExpectRefused(new_server_.Account(), TransferFailed);
}

}  // namespace
}  // namespace keyfold
