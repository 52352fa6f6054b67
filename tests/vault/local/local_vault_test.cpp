/*
 * Loads, saves and signs out a local vault in a real folder, and compares the stores in memory
 * with what the file holds. Tests change the stores through the rig and then read the file back on
 * its own, or restart and load, so that a change held only in memory shows up as missing. Saves
 * and loads are tasks: several tests change something between starting one and awaiting it, to fix
 * which moment it takes. Failures come from a folder put out of reach for the length of a block,
 * or from a damaged or odd file at the vault's place.
 */
#include <algorithm>
#include <future>
#include <thread>

#include <gmock/gmock.h>

#include "platform/files.h"
#include "tests/support/fixtures.h"
#include "tests/vault/sample_entries.h"
#include "tests/vault/vault_rig.h"

namespace keyfold {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class LocalVaultTest : public testing::Test {
protected:
    std::vector<std::string> TitlesOnDisk() { return TitlesOf(rig.OnDisk().entries.entries); }

    // Gives the contents in the order of the directory, which is unspecified; a test expecting
    // more than one has to compare without order.
    std::vector<Bytes> FilesKeptAside() {
        std::vector<Bytes> contents;
        for (const fs::path& file : fs::directory_iterator(rig.DataFolder())) {
            if (file.filename().string().starts_with("vault-unreadable-"))
                contents.push_back(ReadBytes(file));
        }
        return contents;
    }

    VaultRig rig;
};

TEST_F(LocalVaultTest, FirstLoadCreatesAPrivateEmptyVault) {
    ASSERT_EQ(rig.Load(), VaultStatus::Ok);

    EXPECT_THAT(rig.Entries(), IsEmpty());
    EXPECT_EQ(rig.Record(), AppRecord());
    EXPECT_FALSE(rig->pending.IsUploadPending());
    // Folder and file are open to their owner alone.
    EXPECT_EQ(fs::status(rig.DataFolder()).permissions(), fs::perms(0700));
    EXPECT_EQ(fs::status(rig->file.Path()).permissions(), fs::perms(0600));
}

TEST_F(LocalVaultTest, RestartFindsEverythingAndHandsBackTheTokens) {
    rig.Open(SyncMode::TargetB);
    rig.Entries() = SampleEntries(20);
    rig.Record().provider_a_tokens = {"a1", "a2"};
    rig.Record().provider_b_tokens = {"b1", "b2"};
    rig.Record().provider_c_tokens = {"c1", "c2"};
    ASSERT_EQ(rig.Save(), VaultStatus::Ok);
    // Copied after the save, which stamps `last_saved`; a copy made earlier would differ from what
    // is loaded.
    const AppRecord saved = rig.Record();
    EXPECT_EQ(saved.last_saved, rig.time.Now());

    rig.Restart();
    ASSERT_EQ(rig.Load(), VaultStatus::Ok);

    EXPECT_EQ(ValuesOf(rig.Entries()), ValuesOf(SampleEntries(20)));
    EXPECT_EQ(rig.Record(), saved);
    // All three providers get their tokens back, not just the one that is the open target.
    EXPECT_EQ(rig.Fake(SyncMode::TargetA).tokens, saved.provider_a_tokens);
    EXPECT_EQ(rig.Fake(SyncMode::TargetB).tokens, saved.provider_b_tokens);
    EXPECT_EQ(rig.Fake(SyncMode::TargetC).tokens, saved.provider_c_tokens);
}

TEST_F(LocalVaultTest, StoresThatALoadOrASignOutLetsGoAreFreedOffTheMainThread) {
    const std::vector<std::pair<const char*, std::function<VaultStatus()>>> cases = {
        {"load", [&] { return rig.Load(); }},
        {"sign-out", [&] { return rig.Await(rig->SignOutAll()); }},
    };
    for (const auto& [name, let_go] : cases) {
        SCOPED_TRACE(name);
        rig.Open(SyncMode::TargetB);
        // Saved before the entry is added, so that the load has nothing unsaved to protect and
        // replaces the stores in memory.
        ASSERT_EQ(rig.Save(), VaultStatus::Ok);
        std::promise<std::thread::id> freed;
        // The deleter runs on whichever thread drops the last reference, and so tells where the
        // stores were freed.
        rig.Entries().push_back(EntryPtr(new Entry{.title = "let go"}, [&](const Entry* entry) {
            freed.set_value(std::this_thread::get_id());
            delete entry;
        }));

        ASSERT_EQ(let_go(), VaultStatus::Ok);
        std::future<std::thread::id> where = freed.get_future();
        // The stores may be freed after the task has ended, hence the wait, with a bound so that a
        // leak fails the test instead of hanging it.
        ASSERT_EQ(where.wait_for(10s), std::future_status::ready);
        EXPECT_NE(where.get(), std::this_thread::get_id());
    }
}

TEST_F(LocalVaultTest, OnlyAnOrdinarySaveRaisesAnUpload) {
    rig.Open();
    // A local save writes the file without owing the remote side anything.
    EXPECT_EQ(rig.Await(rig->local.SaveLocallyAsync()), VaultStatus::Ok);
    EXPECT_FALSE(rig->pending.IsUploadPending());
    EXPECT_EQ(rig.Save(), VaultStatus::Ok);
    EXPECT_TRUE(rig->pending.IsUploadPending());
}

TEST_F(LocalVaultTest, SavesReachTheDiskInOrderEachWithItsOwnMoment) {
    rig.Open();
    // The first save is large and the second tiny: if they did not queue, the second could finish
    // first and be overwritten by the older stores.
    rig.Entries() = SampleEntries(1000);
    rig->local.SaveAsync();
    rig.Entries().clear();
    const EntryPtr entry = rig.AddEntry("as asked");
    rig->local.SaveAsync();
    // The save was asked for before this edit, so the file must hold the title of that moment,
    // even though the entry is shared with the list in memory.
    entry->title = "edited afterwards";

    rig.Await(rig->local.WaitForSaves());

    EXPECT_FALSE(rig->local.IsSaving());
    EXPECT_THAT(TitlesOnDisk(), ElementsAre("as asked"));
}

TEST_F(LocalVaultTest, ASaveTakesEveryEntryThoughTheListChangesBetweenItsSlices) {
    rig.Open();
    // Enough entries that the save takes them in more than one slice.
    rig.Entries() = SampleEntries(40'000);
    std::vector<std::string> kept = TitlesOf(rig.Entries());
    kept.erase(kept.begin());
    Task<VaultStatus> saved = rig->local.SaveAsync();
    // Every later entry moves down by one place. A save that went on by index in the live list
    // would skip the entry at the border of two slices.
    rig.Entries().erase(rig.Entries().begin());
    rig.AddEntry("added meanwhile");

    EXPECT_EQ(rig.Await(std::move(saved)), VaultStatus::Ok);
    std::vector<std::string> on_disk = TitlesOnDisk();
    std::ranges::sort(kept);
    std::ranges::sort(on_disk);
    // Both lists are sorted, as `includes` requires. The erased and the added entry may be in the
    // file or not; what was there throughout must be.
    EXPECT_TRUE(std::ranges::includes(on_disk, kept));
}

TEST_F(LocalVaultTest, DirtyIsClearedOnlyByWritingThatChange) {
    rig.Open(SyncMode::TargetA);
    rig.Record().SetSecretText("first");
    ASSERT_EQ(rig.Await(rig->remote.MarkAndUploadAsync()), VaultStatus::Ok);
    // The upload succeeded, but it did not save the typed text, so the record stays dirty.
    EXPECT_TRUE(rig.Record().IsDirty());
    {
        const FolderOutage outage(rig.DataFolder());
        ASSERT_EQ(rig.Save(), VaultStatus::SaveFailed);
        EXPECT_TRUE(rig.Record().IsDirty());
        // A save that failed leaves nothing new to upload.
        EXPECT_FALSE(rig->pending.IsUploadPending());
    }

    const Task<VaultStatus> save = rig->local.SaveAsync();
    // The running save took "first". Clearing the flag when it ends would lose track of this newer
    // text, which is not in the file.
    rig.Record().SetSecretText("changed while saving");
    ASSERT_EQ(rig.Await(save), VaultStatus::Ok);
    EXPECT_TRUE(rig.Record().IsDirty());

    ASSERT_EQ(rig.Save(), VaultStatus::Ok);
    EXPECT_FALSE(rig.Record().IsDirty());
}

TEST_F(LocalVaultTest, LoadDoesNotReplaceWhatAFailedSaveLeftInMemory) {
    rig.Open();
    rig.AddEntry("unsaved");
    {
        const FolderOutage outage(rig.DataFolder());
        ASSERT_EQ(rig.Save(), VaultStatus::SaveFailed);
    }
    EXPECT_TRUE(rig->local.HasUnsavedChanges());

    // The load reports Ok but keeps the stores in memory; reading the file here would drop
    // "unsaved".
    ASSERT_EQ(rig.Load(), VaultStatus::Ok);
    ASSERT_EQ(rig.Save(), VaultStatus::Ok);

    EXPECT_FALSE(rig->local.HasUnsavedChanges());
    EXPECT_THAT(TitlesOnDisk(), ElementsAre("unsaved"));
}

TEST_F(LocalVaultTest, LoadDoesNotBringBackATokenThatWasSpentMeanwhile) {
    rig.Open();
    FakeSyncProvider& provider = rig.Fake(SyncMode::TargetC);
    provider.ChangeTokens({"access", "spent"});
    // Lets the old pair be dealt with first, so that the load below starts with "spent" as the
    // stored token.
    rig.scheduler.Settle();

    const Task<VaultStatus> load = rig->local.LoadLocalAsync();
    // The token changes while the load is under way. If the load then handed out what it read, the
    // provider would be left with a refresh token that is already used up.
    provider.ChangeTokens({"access", "fresh"});
    ASSERT_EQ(rig.Await(load), VaultStatus::Ok);

    EXPECT_EQ(provider.tokens.refresh, "fresh");
    EXPECT_EQ(rig.Record().provider_c_tokens.refresh, "fresh");
}

TEST_F(LocalVaultTest, UnreadableVaultSurvivesTheNextSave) {
    // Both within one second, so that the two names would be the same.
    for (const std::string_view damaged : {"first", "second"}) {
        rig.Restart();
        Files::WriteAtomically(rig->file.Path(), AsBytes(damaged));
        ASSERT_EQ(rig.Load(), VaultStatus::LocalLoadFailed);
        EXPECT_THAT(rig.Entries(), IsEmpty());
        // The load itself leaves the damaged file as it is; setting it aside is up to the next
        // save.
        EXPECT_EQ(ReadBytes(rig->file.Path()), ToBytes(damaged));

        rig.AddEntry("new");
        ASSERT_EQ(rig.Save(), VaultStatus::Ok);
        // The second save must not set aside the vault that the first one wrote: one copy for each
        // damaged file is expected at the end.
        ASSERT_EQ(rig.Save(), VaultStatus::Ok);
    }
    // Far beyond the thirty days after which backups go, so the restart shows that files kept
    // aside do not expire with them.
    rig.clock->Skip(std::chrono::days(400));
    rig.Restart();

    EXPECT_THAT(FilesKeptAside(), UnorderedElementsAre(ToBytes("first"), ToBytes("second")));
    EXPECT_THAT(TitlesOnDisk(), ElementsAre("new"));
}

TEST_F(LocalVaultTest, PipeAtTheVaultsPlaceIsRefusedAtOnceAndKeptAside) {
    rig.Restart();
    // Opening a pipe to read it normally waits for a writer, so a load that did not check the kind
    // of file first could hang here.
    MakePipe(rig->file.Path());
    ASSERT_EQ(rig.Load(), VaultStatus::LocalLoadFailed);
    EXPECT_THAT(ReadText(rig->log.Path()), testing::HasSubstr("not a regular file"));

    rig.AddEntry("new");
    ASSERT_EQ(rig.Save(), VaultStatus::Ok);
    rig.Restart();

    EXPECT_THAT(TitlesOnDisk(), ElementsAre("new"));
    // The pipe itself was moved, not read or deleted: it is still in the folder, and the vault's
    // place has a regular file again.
    EXPECT_EQ(std::ranges::count_if(fs::directory_iterator(rig.DataFolder()),
                                    [](const fs::directory_entry& item) { return item.is_fifo(); }),
              1);
}

TEST_F(LocalVaultTest, VaultThatWasOutOfReachIsKeptToo) {
    rig.Open();
    rig.AddEntry("only copy");
    ASSERT_EQ(rig.Save(), VaultStatus::Ok);
    const Bytes only_copy = ReadBytes(rig->file.Path());
    rig.Restart();
    {
        // The vault is intact but cannot be reached, so the load fails without having read it.
        const FolderOutage outage(rig.DataFolder());
        ASSERT_EQ(rig.Load(), VaultStatus::LocalLoadFailed);
        ASSERT_EQ(rig.Save(), VaultStatus::SaveFailed);
    }

    // A new refresh token causes a write of its own. Neither that write nor the save after it may
    // replace a file that was not read.
    rig.Fake().ChangeTokens({"access", "refresh"});
    ASSERT_EQ(rig.Save(), VaultStatus::Ok);

    // Byte for byte the old vault, and just once.
    EXPECT_THAT(FilesKeptAside(), ElementsAre(only_copy));
}

TEST_F(LocalVaultTest, OpenStoresOutliveAFileThatGoesBad) {
    rig.Open();
    rig.AddEntry("still in memory");
    ASSERT_EQ(rig.Save(), VaultStatus::Ok);
    Files::WriteAtomically(rig->file.Path(), AsBytes("damaged"));

    // The load fails, but the open stores stay in memory, so the next save can make the file good
    // again.
    EXPECT_EQ(rig.Load(), VaultStatus::LocalLoadFailed);
    ASSERT_EQ(rig.Save(), VaultStatus::Ok);

    EXPECT_THAT(TitlesOnDisk(), ElementsAre("still in memory"));
}

TEST_F(LocalVaultTest, FileThatVanishedIsMadeAgainOfTheOpenStores) {
    rig.Open();
    rig.AddEntry("only copy");
    ASSERT_EQ(rig.Save(), VaultStatus::Ok);

    fs::remove(rig->file.Path());
    // With stores open, a missing file is no new vault: the load writes it again from memory
    // instead of starting empty.
    EXPECT_EQ(rig.Load(), VaultStatus::Ok);
    EXPECT_THAT(TitlesOf(rig.Entries()), ElementsAre("only copy"));
    EXPECT_THAT(TitlesOnDisk(), ElementsAre("only copy"));

    fs::remove(rig->file.Path());
    // A token's write normally changes just the tokens in the file. With no file to change, it has
    // to write the entries as well.
    rig->state.StoreProviderCTokens("access", "refresh");
    rig.Await(rig->local.WaitForSaves());
    EXPECT_THAT(TitlesOnDisk(), ElementsAre("only copy"));
    EXPECT_EQ(rig.OnDisk().settings.Current().provider_c_tokens.refresh, "refresh");
}

TEST_F(LocalVaultTest, ChangedRefreshTokenIsWrittenAtOnceAndAlone) {
    rig.Open();
    rig.AddEntry("saved");
    ASSERT_EQ(rig.Await(rig->local.SaveLocallyAsync()), VaultStatus::Ok);
    // Text that is still being typed; the token's write must not carry it to the disk.
    rig.Record().SetSecretText("half typ");

    rig.Fake(SyncMode::TargetC).ChangeTokens({"access", "refresh"});
    rig.Await(rig->local.WaitForSaves());

    const AppRecord stored = rig.OnDisk().settings.Current();
    EXPECT_EQ(stored.provider_c_tokens, (TokenPair{"access", "refresh"}));
    EXPECT_EQ(stored.app_password, std::nullopt);
    EXPECT_THAT(TitlesOnDisk(), ElementsAre("saved"));
    // The write was not a save of the user's changes: the record stays dirty and no upload is
    // raised.
    EXPECT_TRUE(rig.Record().IsDirty());
    EXPECT_FALSE(rig->pending.IsUploadPending());

    // The refresh token is the same as before, so a new access token alone starts no save.
    rig.Fake(SyncMode::TargetC).ChangeTokens({"another access", "refresh"});
    EXPECT_FALSE(rig->local.IsSaving());
}

TEST_F(LocalVaultTest, TokenThatCouldNotBeWrittenIsNotReloadedOver) {
    rig.Open();
    {
        const FolderOutage outage(rig.DataFolder());
        rig.Fake().ChangeTokens({"access", "refresh"});
        rig.Await(rig->local.WaitForSaves());
    }
    ASSERT_EQ(rig.Load(), VaultStatus::Ok);
    // The file still lacks this token. Loading it would lose the one copy, which is in memory.
    EXPECT_EQ(rig.Fake().tokens.refresh, "refresh");
}

TEST_F(LocalVaultTest, ADeletionWhileTheMarkersAreAtTheirBoundIsSavedAndLetsTheOldestGo) {
    rig.Open();
    EntryStore& store = *rig->state.Entries();
    const Timestamp long_ago = rig.time.Now() - std::chrono::days(400);
    store.markers.reserve(EntryStore::kMostMarkers);
    for (std::size_t i = 0; i < EntryStore::kMostMarkers; ++i) {
        // The markers are a second apart, so "gone 0" is the oldest and the first that has to go.
        store.markers.push_back(DeepCopy(
            Entry{.id = "gone " + std::to_string(i), .modified = long_ago + std::chrono::seconds(i)}));
    }
    const EntryPtr entry = rig.AddEntry("deleted at the bound");
    ASSERT_EQ(rig.Save(), VaultStatus::Ok);

    // This deletion adds one marker beyond the bound. The saves must drop the oldest rather than
    // refuse the stores.
    static_cast<void>(store.Delete(entry, rig.time.Now()));
    EXPECT_EQ(rig.Save(), VaultStatus::Ok);
    EXPECT_EQ(rig.Save(), VaultStatus::Ok);

    const EntryList on_disk = rig.OnDisk().entries.markers;
    EXPECT_EQ(on_disk.size(), EntryStore::kMostMarkers);
    // The marker of the new deletion comes last, so it was not the one dropped to get back to the
    // bound.
    EXPECT_EQ(on_disk.back()->id, entry->id);
    EXPECT_TRUE(std::ranges::none_of(on_disk, [](const EntryPtr& marker) { return marker->id == "gone 0"; }));
}

TEST_F(LocalVaultTest, SaveNowEmptiesTheVault) {
    rig.Open();
    rig.AddEntry("gone");
    ASSERT_EQ(rig.Save(), VaultStatus::Ok);

    // SaveNow is not a quicker SaveAsync: after it both the list in memory and the file are empty.
    EXPECT_EQ(rig.Await(rig->local.SaveNow()), VaultStatus::Ok);

    EXPECT_THAT(rig.Entries(), IsEmpty());
    EXPECT_THAT(TitlesOnDisk(), IsEmpty());
}

TEST_F(LocalVaultTest, NothingIsWrittenWithoutStores) {
    // The rig was not opened, so there are no stores; writing now would create a vault that holds
    // nothing but a token.
    rig.Fake().ChangeTokens({"access", "refresh"});
    EXPECT_EQ(rig.Save(), VaultStatus::SaveFailed);
    EXPECT_FALSE(fs::exists(rig->file.Path()));
}

TEST_F(LocalVaultTest, SigningOutLastsAndKeepsTheEntries) {
    rig.Open(SyncMode::TargetFolder);
    rig.Record().sync_provider_a = rig.Record().sync_provider_b = rig.Record().sync_provider_c = true;
    rig.Record().SetRemoteFolderValues("url", "user", "password");
    for (const SyncMode target : {SyncMode::TargetA, SyncMode::TargetB, SyncMode::TargetC})
        rig.Fake(target).ChangeTokens({"access", "refresh"});
    rig.AddEntry("stays");
    // Not awaited, so the sign-out starts while this save may still be running and must not lose
    // its entry.
    rig->local.SaveAsync();

    ASSERT_EQ(rig.Await(rig->SignOutAll()), VaultStatus::Ok);

    // Signing out closes the stores; they have to be loaded again before use.
    EXPECT_EQ(rig->state.GetRecord(), nullptr);
    EXPECT_EQ(rig->state.Entries(), nullptr);
    EXPECT_FALSE(rig->pending.IsUploadPending());
    EXPECT_THAT(rig.Fake(SyncMode::TargetB).calls, ElementsAre("sign out"));
    EXPECT_THAT(rig.Fake(SyncMode::TargetFolder).calls, IsEmpty());
    ASSERT_EQ(rig.Load(), VaultStatus::Ok);
    // The name and the time of the save are all that is left: sync choices, tokens and the remote
    // folder's values are gone from the file too.
    EXPECT_EQ(rig.Record(),
              (AppRecord{.name = std::string(VaultRig::kAccount), .last_saved = rig.time.Now()}));
    EXPECT_THAT(TitlesOf(rig.Entries()), ElementsAre("stays"));
}

TEST_F(LocalVaultTest, SignOutThatCannotBeWrittenSaysSoAndHoldsInMemory) {
    rig.Open(SyncMode::TargetA);
    ASSERT_EQ(rig.Save(), VaultStatus::Ok);
    rig.AddEntry("unsaved");
    {
        const FolderOutage outage(rig.DataFolder());
        EXPECT_EQ(rig.Await(rig->SignOutAll()), VaultStatus::SaveFailed);
    }

    // The file still has the sync target and lacks the entry. The load must keep the stores in
    // memory, or it would undo the sign-out and lose "unsaved".
    ASSERT_EQ(rig.Load(), VaultStatus::Ok);
    EXPECT_FALSE(rig.Record().AnySyncTarget());
    EXPECT_THAT(TitlesOf(rig.Entries()), ElementsAre("unsaved"));
}

}  // namespace
}  // namespace keyfold
