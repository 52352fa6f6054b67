#include <ctime>

#include <gmock/gmock.h>

#include "platform/files.h"
#include "tests/support/fixtures.h"
#include "tests/vault/sample_entries.h"
#include "tests/vault/vault_rig.h"
#include "vault/format/vault_json.h"

namespace keyfold {
namespace {

using Call = FakeSyncProvider::Call;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Key;

const std::string kName = "keyfold-9057178f1b2d7232.dat";

/// The time that the calling thread has spent working, which a busy machine does not stretch.
double ThreadMilliseconds(const std::function<void()>& work) {
    const auto used = [] {
        timespec now{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return 1000 * ToSeconds(std::chrono::seconds(now.tv_sec) + Duration(now.tv_nsec));
    };
    const double before = used();
    work();
    return used() - before;
}

class RemoteVaultTest : public testing::Test {
protected:
    RemoteVaultTest() { rig.Open(SyncMode::TargetB); }

    VaultStatus Upload() { return rig.Await(rig->remote.UploadIfPendingAsync()).Status(); }
    VaultStatus Download() { return rig.Await(rig->remote.DownloadRemoteAsync()).Status(); }

    /// A copy of this vault, as another device has uploaded it.
    Bytes CopyHolding(EntryStore entries) {
        VaultStores stores{.settings = {.records = {rig.Record()}}, .entries = std::move(entries)};
        stores.settings.Current().last_saved = rig.time.Now();
        return VaultFormat::BuildSaveBlob(stores, rig.sealer).blob;
    }

    Bytes CopyOf(std::string account) {
        VaultStores stores = VaultStores::Empty();
        stores.settings.Current().name = std::move(account);
        stores.entries.entries = SampleEntries(2);
        return VaultFormat::BuildSaveBlob(stores, rig.sealer).blob;
    }

    std::vector<std::string> RemoteTitles() {
        return TitlesOf(VaultFormat::Load(files.at(kName), rig.sealer).stores.value().entries.entries);
    }

    VaultRig rig;
    FakeSyncProvider& target = rig.Fake(SyncMode::TargetB);
    FakeSyncProvider::RemoteFiles& files = *target.files;
};

TEST_F(RemoteVaultTest, SavedVaultIsUploadedOnce) {
    rig.AddEntry("secret title");
    ASSERT_EQ(rig.Save(), VaultStatus::Ok);

    EXPECT_EQ(Upload(), VaultStatus::Ok);
    EXPECT_EQ(Upload(), VaultStatus::Ok);

    EXPECT_THAT(target.calls, ElementsAre("sign in", "download " + kName, "sign in", "upload " + kName));
    EXPECT_THAT(RemoteTitles(), ElementsAre("secret title"));
    const std::string log = ReadText(rig->log.Path());
    EXPECT_THAT(log, testing::HasSubstr(kName + " at FakeSyncProvider"));
    EXPECT_THAT(log, testing::Not(testing::ContainsRegex("secret|owner")));
}

TEST_F(RemoteVaultTest, WithoutATargetNothingStaysPending) {
    rig.Record().SetSyncProviderB(false);
    EXPECT_EQ(rig.Await(rig->remote.MarkAndUploadAsync()), VaultStatus::Ok);
    EXPECT_FALSE(rig->pending.IsUploadPending());
    EXPECT_THAT(rig.Fake(SyncMode::TargetA).calls, IsEmpty());
}

TEST_F(RemoteVaultTest, FailedUploadStaysPending) {
    rig->pending.SetPendingUpload(true);
    for (std::set<Call>* faults : {&target.failing, &target.throwing}) {
        for (const Call call : {Call::SignIn, Call::Upload}) {
            *faults = {call};
            EXPECT_EQ(Upload(), VaultStatus::UploadFailed);
            faults->clear();
        }
    }
    rig.Record().vault_id.resize(70'000, 'x');
    EXPECT_EQ(Upload(), VaultStatus::UploadFailed);

    EXPECT_TRUE(rig->pending.IsUploadPending());
    EXPECT_THAT(files, IsEmpty());
    const std::string log = ReadText(rig->log.Path());
    EXPECT_THAT(log, testing::HasSubstr("UploadFailed after an exception: the provider broke down"));
    EXPECT_THAT(log, testing::HasSubstr("not built: SerializeFailed, the settings are too large"));
}

TEST_F(RemoteVaultTest, SaveDuringAnUploadIsUploadedAfterIt) {
    target.Hold(Call::Upload);
    const Task<SyncResult> first = rig->remote.MarkAndUploadAsync();
    rig.AddEntry("later");
    ASSERT_EQ(rig.Save(), VaultStatus::Ok);
    const Task<SyncResult> second = rig->remote.UploadIfPendingAsync();
    const Task<> both = rig->remote.WaitForUploads();
    rig.scheduler.Settle();
    EXPECT_EQ(target.HeldCalls(), 1);
    EXPECT_FALSE(both.IsDone());

    target.Release();
    rig.Await(both);

    EXPECT_TRUE(first.IsDone() && second.IsDone());
    EXPECT_THAT(RemoteTitles(), ElementsAre("later"));
    EXPECT_FALSE(rig->pending.IsUploadPending());
}

TEST_F(RemoteVaultTest, TheMergeBackupIsWrittenOffTheMainThread) {
    // A month of removals, such as a user who syncs often may keep.
    MergeBackup backup(rig.DataFolder(), rig->log);
    ASSERT_TRUE(backup.Add(SampleEntries(20'000), rig.time.Now()));
    const double one_backup =
        ThreadMilliseconds([&] { ASSERT_TRUE(backup.Add({DeepCopy(Entry{.title = "x"})}, rig.time.Now())); });
    const EntryPtr gone = rig.AddEntry("deleted elsewhere");
    ASSERT_EQ(rig.Save(), VaultStatus::Ok);
    files[kName] = CopyHolding({.markers = {MarkerFor(*gone, rig.time.Now() + 1s)}});

    const double merge =
        ThreadMilliseconds([&] { ASSERT_EQ(rig.Await(rig->remote.ReadCopyAsync()), VaultStatus::Ok); });

    EXPECT_THAT(rig.Entries(), IsEmpty());
    EXPECT_THAT(ReadText(rig->merger.BackupPath()), testing::HasSubstr("deleted elsewhere"));
    EXPECT_LT(merge, one_backup / 2) << "a backup alone takes " << one_backup << " ms";
}

TEST_F(RemoteVaultTest, AnIdentifierHoldsOneVersionWhateverAFileACopyOrTheMemoryBrings) {
    const auto versions = [](const EntryStore& store) {
        std::vector<std::string> found;
        for (const EntryList* list : {&store.entries, &store.markers}) {
            for (const EntryPtr& item : *list)
                found.push_back((item->IsMarker() ? "marker " : "entry ") + item->id);
        }
        return found;
    };
    const Timestamp earlier = rig.time.Now() - 2h;
    const Timestamp later = rig.time.Now() - 1h;
    const std::vector<std::tuple<std::string, Timestamp, Timestamp, std::string>> cases = {
        {"the entry is later", later, earlier, "entry x"},
        {"the marker is later", earlier, later, "marker x"},
        {"at one time", later, later, "entry x"},
    };
    for (const auto& [what, entry_time, marker_time, kept] : cases) {
        SCOPED_TRACE(what);
        const auto both = [&] {
            return EntryStore{.entries = {DeepCopy(Entry{.id = "x", .title = "x", .modified = entry_time})},
                              .markers = {DeepCopy(Entry{.id = "x", .modified = marker_time})}};
        };

        VaultStores file = VaultStores::Empty();
        file.settings.Current() = rig.Record();
        file.entries = both();
        Files::WriteAtomically(rig->file.Path(), VaultFormat::BuildSaveBlob(file, rig.sealer).blob);
        ASSERT_EQ(rig.Load(), VaultStatus::Ok);
        EXPECT_THAT(versions(*rig->state.Entries()), ElementsAre(kept)) << "loaded";

        *rig->state.Entries() = both();
        ASSERT_EQ(rig.Save(), VaultStatus::Ok);
        EXPECT_THAT(versions(rig.OnDisk().entries), ElementsAre(kept)) << "saved";

        *rig->state.Entries() = {};
        files[kName] = CopyHolding(both());
        ASSERT_EQ(rig.Await(rig->remote.ReadCopyAsync()), VaultStatus::Ok);
        EXPECT_THAT(versions(*rig->state.Entries()), ElementsAre(kept)) << "merged";
        rig.Await(rig->local.WaitForSaves());
    }
}

TEST_F(RemoteVaultTest, AVersionLetGoForAnotherWithItsIdentifierIsBackedUpBeforeAnyFileGoesWithoutIt) {
    const auto pair = [&](std::string older_title) {
        return EntryStore{
            .entries = {DeepCopy(Entry{.id = "x", .title = "newer", .modified = rig.time.Now() - 1h}),
                        DeepCopy(Entry{
                            .id = "x", .title = std::move(older_title), .modified = rig.time.Now() - 2h})}};
    };
    const auto write_file = [&](EntryStore entries) {
        VaultStores file = VaultStores::Empty();
        file.settings.Current() = rig.Record();
        file.entries = std::move(entries);
        Files::WriteAtomically(rig->file.Path(), VaultFormat::BuildSaveBlob(file, rig.sealer).blob);
    };
    const auto backed_up = [&] {
        std::vector<std::string> titles;
        if (!std::filesystem::exists(rig->merger.BackupPath()))
            return titles;
        const std::string json = ReadText(rig->merger.BackupPath());
        const std::vector<VaultJson::RemovedEntry> items = VaultJson::ReadRemovedEntries(json).value();
        for (const VaultJson::RemovedEntry& item : items)
            titles.push_back(item.entry.title);
        return titles;
    };
    // Each gives the titles of what it left: in memory, on disk or on the target.
    const std::vector<std::tuple<std::string, std::function<std::vector<std::string>(EntryStore)>>> cases = {
        {"loaded",
         [&](EntryStore both) {
             write_file(std::move(both));
             EXPECT_EQ(rig.Load(), VaultStatus::Ok);
             return TitlesOf(rig.Entries());
         }},
        {"saved",
         [&](EntryStore both) {
             *rig->state.Entries() = std::move(both);
             EXPECT_EQ(rig.Save(), VaultStatus::Ok);
             return TitlesOf(rig.OnDisk().entries.entries);
         }},
        {"merged from a copy",
         [&](EntryStore both) {
             *rig->state.Entries() = {};
             files[kName] = CopyHolding(std::move(both));
             EXPECT_EQ(rig.Await(rig->remote.ReadCopyAsync()), VaultStatus::Ok);
             rig.Await(rig->local.WaitForSaves());
             return TitlesOf(rig.Entries());
         }},
        {"uploaded",
         [&](EntryStore both) {
             files[kName] = CopyHolding({});
             *rig->state.Entries() = std::move(both);
             rig->pending.SetPendingUpload(true);
             EXPECT_EQ(Upload(), VaultStatus::Ok);
             return RemoteTitles();
         }},
    };
    for (const auto& [how, let_go] : cases) {
        SCOPED_TRACE(how);
        std::filesystem::remove(rig->merger.BackupPath());
        EXPECT_THAT(let_go(pair("older")), ElementsAre("newer"));
        EXPECT_THAT(backed_up(), ElementsAre("older"));
        // Nothing is lost of a version whose text the one that stays holds too.
        std::filesystem::remove(rig->merger.BackupPath());
        EXPECT_THAT(let_go(pair("newer")), ElementsAre("newer"));
        EXPECT_THAT(backed_up(), IsEmpty());
    }
    EXPECT_THAT(ReadText(rig->log.Path()), testing::HasSubstr("Versions let go for a later one"));
}

TEST_F(RemoteVaultTest, VersionsOfOneEntryStayTogetherWhileTheBackupCannotBeWritten) {
    const auto pair = [&] {
        return EntryStore{
            .entries = {DeepCopy(Entry{.id = "x", .title = "newer", .modified = rig.time.Now()}),
                        DeepCopy(Entry{.id = "x", .title = "older", .modified = rig.time.Now() - 1h})}};
    };
    std::filesystem::create_directory(rig->merger.BackupPath());
    VaultStores file = VaultStores::Empty();
    file.settings.Current() = rig.Record();
    file.entries = pair();
    Files::WriteAtomically(rig->file.Path(), VaultFormat::BuildSaveBlob(file, rig.sealer).blob);

    ASSERT_EQ(rig.Load(), VaultStatus::Ok);
    EXPECT_THAT(TitlesOf(rig.Entries()), ElementsAre("newer", "older"));
    EXPECT_EQ(rig.Save(), VaultStatus::SaveFailed);
    EXPECT_THAT(TitlesOf(rig.OnDisk().entries.entries), ElementsAre("newer", "older"));

    files[kName] = CopyHolding({});
    const Bytes before = files[kName];
    rig->pending.SetPendingUpload(true);
    const SyncResult upload = rig.Await(rig->remote.UploadIfPendingAsync());
    EXPECT_EQ(upload, VaultStatus::UploadFailed);
    EXPECT_EQ(upload.Cause().kind, SyncCause::Kind::BackupFailed);
    EXPECT_EQ(files[kName], before);

    *rig->state.Entries() = {};
    files[kName] = CopyHolding(pair());
    const SyncResult read = rig.Await(rig->remote.ReadCopyAsync());
    EXPECT_EQ(read, VaultStatus::UploadFailed);
    EXPECT_EQ(read.Cause().kind, SyncCause::Kind::BackupFailed);
    EXPECT_THAT(rig.Entries(), IsEmpty());
    const SyncResult download = rig.Await(rig->remote.DownloadRemoteAsync());
    EXPECT_EQ(download, VaultStatus::DownloadFailed);
    EXPECT_EQ(download.Cause().kind, SyncCause::Kind::BackupFailed);
}

TEST_F(RemoteVaultTest, ACopyUnderThisAccountsNameThatIsAnothersIsNotUploadedOver) {
    rig.AddEntry("mine");
    ASSERT_EQ(rig.Save(), VaultStatus::Ok);
    files[kName] = CopyOf("someone.else@example.org");
    const Bytes theirs = files[kName];

    for (int attempt = 0; attempt < 2; ++attempt) {
        const SyncResult upload = rig.Await(rig->remote.UploadIfPendingAsync());
        EXPECT_EQ(upload, VaultStatus::UploadFailed);
        EXPECT_EQ(upload.Cause().kind, SyncCause::Kind::OtherAccount);
    }
    EXPECT_EQ(files[kName], theirs);
    EXPECT_EQ(rig->pending.Standstill(), SyncCause{.kind = SyncCause::Kind::OtherAccount});
    EXPECT_TRUE(rig->pending.IsUploadPending());
    EXPECT_THAT(TitlesOf(rig.Entries()), ElementsAre("mine"));
    EXPECT_THAT(ReadText(rig->log.Path()),
                testing::HasSubstr("The remote copy belongs to another account; nothing is uploaded"));

    files[kName] = CopyOf(std::string(VaultRig::kAccount));
    EXPECT_EQ(Upload(), VaultStatus::Ok);
    EXPECT_EQ(rig->pending.Standstill(), std::nullopt);
}

TEST_F(RemoteVaultTest, DownloadedCopyWaitsToBeTakenOnce) {
    files[kName] = CopyOf("anyone");

    ASSERT_EQ(rig.Await(rig->remote.SyncDownloadAsync(/*interactive=*/false)), VaultStatus::Ok);

    EXPECT_THAT(target.calls, ElementsAre("sign in", "download " + kName));
    EXPECT_THAT(rig.Entries(), IsEmpty());
    EXPECT_EQ(ValuesOf(rig->pending.TakeRemoteStores().value().entries.entries), ValuesOf(SampleEntries(2)));
    EXPECT_EQ(rig->pending.PendingRemoteEntries(), nullptr);
}

TEST_F(RemoteVaultTest, FailedDownloadNamesItsCauseAndLeavesNoOlderCopy) {
    Bytes not_gzip = rig.sealer.Seal(AsBytes("not gzip")).value();
    VaultFormat::AppendChecksum(not_gzip);
    const std::vector<std::tuple<std::function<void()>, VaultStatus, std::string>> cases = {
        {[&] { target.failing = {Call::SignIn}; }, VaultStatus::SignInFailed, ""},
        {[&] { target.failing = {Call::Download}; }, VaultStatus::DownloadFailed, ""},
        {[&] { target.throwing = {Call::Download}; }, VaultStatus::DownloadFailed,
         "DownloadFailed after an exception: the provider broke down"},
        {[&] { files.clear(); }, VaultStatus::RemoteNotFound, ""},
        {[&] { files[kName] = not_gzip; }, VaultStatus::DecompressFailed,
         "A copy does not load: DecompressFailed, the data is damaged or not gzip"},
        {[&] { files[kName].back() ^= 1; }, VaultStatus::DownloadFailed,
         "A copy does not load: ChecksumMismatch\n"},
    };
    for (const auto& [spoil, status, logged] : cases) {
        target.failing = target.throwing = {};
        files[kName] = CopyOf("anyone");
        ASSERT_EQ(Download(), VaultStatus::Ok);
        spoil();
        EXPECT_EQ(Download(), status);
        EXPECT_EQ(rig->pending.PendingRemoteSettings(), nullptr);
        EXPECT_THAT(ReadText(rig->log.Path()), testing::HasSubstr(logged));
    }
    EXPECT_EQ(rig.times_brought_to_front, 2 * cases.size());
    EXPECT_EQ(target.calls[0], "sign in interactively");
}

TEST_F(RemoteVaultTest, AfterAFailedDownloadAnUploadFirstMergesTheCopyAndReplacesNoOtherVault) {
    const auto copy_with = [&](const std::string& vault_id) {
        VaultStores stores = VaultStores::Empty();
        stores.settings.Current() = rig.Record();
        stores.settings.Current().vault_id = vault_id;
        stores.entries.entries = SampleEntries(2);
        return VaultFormat::BuildSaveBlob(stores, rig.sealer).blob;
    };
    rig.AddEntry("mine");
    ASSERT_EQ(rig.Save(), VaultStatus::Ok);

    const Bytes foreign = copy_with("another vault");
    files[kName] = foreign;
    target.failing = {Call::Download};
    EXPECT_EQ(Download(), VaultStatus::DownloadFailed);
    EXPECT_EQ(Upload(), VaultStatus::UploadFailed);
    target.failing.clear();
    EXPECT_EQ(Upload(), VaultStatus::UploadFailed);
    EXPECT_EQ(files[kName], foreign);

    files[kName] = copy_with(rig.Record().vault_id);
    target.calls.clear();
    EXPECT_EQ(Upload(), VaultStatus::Ok);
    EXPECT_THAT(target.calls, ElementsAre("sign in", "download " + kName, "sign in", "upload " + kName));
    std::vector<std::string> expected = TitlesOf(SampleEntries(2));
    expected.push_back("mine");
    EXPECT_THAT(RemoteTitles(), testing::UnorderedElementsAreArray(expected));

    rig.AddEntry("later");
    ASSERT_EQ(rig.Save(), VaultStatus::Ok);
    target.calls.clear();
    EXPECT_EQ(Upload(), VaultStatus::Ok);
    EXPECT_THAT(target.calls, ElementsAre("sign in", "download " + kName, "sign in", "upload " + kName));
}

TEST_F(RemoteVaultTest, LocalLoadDiscardsACopyEvenOneStillOnItsWay) {
    ASSERT_EQ(rig.Save(), VaultStatus::Ok);
    files[kName] = CopyOf("anyone");
    ASSERT_EQ(Download(), VaultStatus::Ok);
    ASSERT_EQ(rig.Load(), VaultStatus::Ok);
    EXPECT_EQ(rig->pending.PendingRemoteEntries(), nullptr);

    const Task<SyncResult> overtaken = rig->remote.DownloadRemoteAsync();
    ASSERT_EQ(rig.Load(), VaultStatus::Ok);
    EXPECT_EQ(rig.Await(overtaken), VaultStatus::DownloadFailed);
    EXPECT_EQ(rig->pending.PendingRemoteEntries(), nullptr);
}

TEST_F(RemoteVaultTest, OwnCopyUnderThePlainNameIsDeletedOnlyOnceItHasMoved) {
    const Bytes copy = files["vault.dat"] = CopyOf(" OWNER@example.org");

    target.failing = {Call::Upload};
    EXPECT_EQ(Download(), VaultStatus::Ok);
    EXPECT_THAT(files, ElementsAre(Key("vault.dat")));

    target.failing = {};
    EXPECT_EQ(Download(), VaultStatus::Ok);
    EXPECT_THAT(files, ElementsAre(testing::Pair(kName, copy)));
    EXPECT_NE(rig->pending.PendingRemoteEntries(), nullptr);
}

TEST_F(RemoteVaultTest, CopyAdoptedUnderThePlainNameItselfIsNotDeleted) {
    const Bytes copy = files["vault.dat"] = CopyOf("owner@example.org");
    EXPECT_EQ(rig.Await(rig->remote.AdoptLegacyRemoteFileAsync("vault.dat")).Value(), copy);
    EXPECT_THAT(files, ElementsAre(testing::Pair("vault.dat", copy)));
}

TEST_F(RemoteVaultTest, AnyOtherCopyUnderThePlainNameIsLeftAlone) {
    for (const Bytes& copy : {CopyOf("other@example.org"), CopyOf(""), ToBytes("damaged")}) {
        files["vault.dat"] = copy;
        EXPECT_EQ(Download(), VaultStatus::RemoteNotFound);
        EXPECT_THAT(files, ElementsAre(Key("vault.dat")));
    }

    rig.Record().name.clear();
    files.clear();
    target.calls.clear();
    EXPECT_EQ(Download(), VaultStatus::RemoteNotFound);
    EXPECT_THAT(target.calls, ElementsAre("sign in interactively", "download vault.dat"));
}

}  // namespace
}  // namespace keyfold
