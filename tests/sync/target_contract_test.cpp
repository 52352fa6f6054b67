/*
 * The same behaviour is demanded here of each sync target that a test file of its own registers. A
 * test starts with a running server and a signed-in `device_`, calls the real provider or the
 * vault's own services, and waits for the task to end. The result is then checked from outside:
 * through the rig, which bypasses the provider, or through a second device that shares the server.
 * A provider whose reads and writes were wrong in the same way would therefore still be caught.
 */
#include "tests/sync/target_contract.h"

#include <gmock/gmock.h>

#include "platform/random.h"
#include "tests/support/fixtures.h"
#include "tests/vault/sample_entries.h"
#include "vault/remote/vault_names.h"

namespace keyfold {

using testing::UnorderedElementsAreArray;

// A fatal failure here makes GoogleTest skip the test body, so the tests below may take a
// signed-in device for granted.
void TargetContract::SetUp() {
    const AsyncResult<bool> signed_in = device_.SignIn();
    ASSERT_TRUE(signed_in.Succeeded()) << signed_in.ErrorMessage();
}

// The viewed bytes are copied into a container of their own, and the call returns only when the
// upload has ended.
AsyncResult<bool> TargetContract::Upload(const std::string& name, ByteView content) {
    return device_.Await(device_.Provider().UploadAsync({content.begin(), content.end()}, name));
}

AsyncResult<Bytes> TargetContract::Download(const std::string& name) {
    return device_.Await(device_.Provider().DownloadAsync(name));
}

AsyncResult<bool> TargetContract::Delete(const std::string& name) {
    return device_.Await(device_.Provider().DeleteAsync(name));
}

// The file is read before and after through the rig, which still works when the provider cannot
// get through. Comparing the optionals also catches a file that was created or lost, not just
// altered.
void TargetContract::ExpectEveryCallToFail(const std::string& name) {
    const std::optional<Bytes> before = rig_->ReadStored(name);
    // One name may be stored and the other is not. Even for the absent one the answer must not be
    // "not found", because a server that refuses to answer has said nothing about the file.
    for (const std::string& wanted : {name, std::string("missing.dat")}) {
        const AsyncResult<Bytes> download = Download(wanted);
        EXPECT_TRUE(download.IsFailed());
        EXPECT_FALSE(IsNotFound(download)) << wanted;
    }
    EXPECT_TRUE(Upload(name, AsBytes("unwanted")).IsFailed());
    EXPECT_TRUE(Delete(name).IsFailed());
    // The vault's own download must report the failure as a failed sign-in too, and not as
    // `RemoteNotFound`.
    EXPECT_EQ(device_.Await(device_->remote.SyncDownloadAsync(/*interactive=*/false)),
              VaultStatus::SignInFailed);
    EXPECT_EQ(rig_->ReadStored(name), before);
}

TEST_P(TargetContract, FileIsCreatedReplacedAndDeleted) {
    EXPECT_TRUE(IsNotFound(Download("a.dat")));
    // The first content creates the file and the other two replace it. It has line breaks and
    // dashes like a multipart delimiter, the second is three million bytes, and the third is
    // empty. The empty one must leave a file of no bytes, which `ReadStored` tells apart from no
    // file.
    for (const Bytes& content : {ToBytes("\r\n--first--\r\n"), Random::Draw(3'000'000), Bytes()}) {
        ASSERT_TRUE(Upload("a.dat", content).Succeeded());
        EXPECT_TRUE(rig_->ReadStored("a.dat") == content);
        const AsyncResult<Bytes> copy = Download("a.dat");
        EXPECT_TRUE(copy.Succeeded() && copy.Value() == content) << copy.ErrorMessage();
    }

    EXPECT_TRUE(Delete("a.dat").Succeeded());
    EXPECT_FALSE(rig_->ReadStored("a.dat"));
    EXPECT_TRUE(IsNotFound(Download("a.dat")));

    // The outcome of deleting an absent file is left open. What counts is that the name can be
    // used again afterwards.
    Delete("a.dat");
    EXPECT_TRUE(Upload("a.dat", AsBytes("again")).Succeeded());
}

TEST_P(TargetContract, NamesAreTakenLiterally) {
    // Decoding `%20` or `+` once too often would turn the second or third name into the first. All
    // files are written before the first is read, and each holds its own name, so two names that
    // fall together show up as wrong content.
    const std::vector<std::string> names = {"a b.dat", "a%20b.dat", "a+b.dat", "it's #1 & more?.dat",
                                            "金庫.dat"};
    for (const std::string& name : names)
        EXPECT_TRUE(Upload(name, AsBytes(name)).Succeeded()) << name;
    for (const std::string& name : names) {
        EXPECT_EQ(rig_->ReadStored(name), ToBytes(name));
        EXPECT_EQ(AsText(Download(name).Value()), name);
    }
}

TEST_P(TargetContract, ChangesMadeElsewhereAreSeen) {
    SyncDevice other(*rig_, authority_.CaFile());
    ASSERT_TRUE(other.SignIn().Succeeded());
    ASSERT_TRUE(Upload("a.dat", AsBytes("mine")).Succeeded());

    // This device has never uploaded `b.dat`, so it must find the file by asking the server and
    // not from what it remembers.
    rig_->Store("b.dat", AsBytes("new"));
    EXPECT_EQ(AsText(Download("b.dat").Value()), "new");

    ASSERT_TRUE(other.Await(other.Provider().DeleteAsync("a.dat")).Succeeded());
    // The file that this device created has been deleted by the other one. Anything still
    // remembered about it is stale, and the upload must create it afresh.
    EXPECT_TRUE(Upload("a.dat", AsBytes("back")).Succeeded());
    EXPECT_EQ(AsText(other.Await(other.Provider().DownloadAsync("a.dat")).Value()), "back");

    ASSERT_TRUE(other.Await(other.Provider().DeleteAsync("b.dat")).Succeeded());
    EXPECT_TRUE(IsNotFound(Download("b.dat")));
}

TEST_P(TargetContract, OverlappingCallsAllEndAndTheLastUploadStays) {
    ASSERT_TRUE(Upload("b.dat", AsBytes("beside")).Succeeded());
    SyncProvider& provider = device_.Provider();
    // A braced list is evaluated from left to right, so the calls are made in the order written,
    // and none is awaited before the next. The last upload must win although the first is far
    // larger and the fourth call deletes the file.
    const std::vector changes = {
        provider.UploadAsync(Random::Draw(500'000), "a.dat"),
        provider.EnsureSignedInAsync(/*interactive=*/false), provider.UploadAsync(ToBytes("second"), "a.dat"),
        provider.DeleteAsync("a.dat"), provider.UploadAsync(ToBytes("last"), "a.dat")};
    EXPECT_EQ(AsText(Download("b.dat").Value()), "beside");
    for (const auto& change : changes)
        EXPECT_TRUE(device_.Await(change).Succeeded());
    EXPECT_EQ(rig_->ReadStored("a.dat"), ToBytes("last"));
}

TEST_P(TargetContract, QuietSignInFailsOnANewDeviceAndWorksAfterARestart) {
    // A new device has no credentials, and without interaction nobody can be asked for them.
    SyncDevice newcomer(*rig_, authority_.CaFile());
    EXPECT_TRUE(newcomer.Await(newcomer.Provider().EnsureSignedInAsync(/*interactive=*/false)).IsFailed());

    // What the sign-in left in the vault has to survive a save, a restart and a load, so that the
    // upload needs no user.
    ASSERT_EQ(device_.Vault().Save(), VaultStatus::Ok);
    device_.Vault().Restart();
    ASSERT_EQ(device_.Vault().Load(), VaultStatus::Ok);
    EXPECT_EQ(device_.Await(device_->remote.MarkAndUploadAsync()), VaultStatus::Ok);
}

TEST_P(TargetContract, OutageIsNoMissingFileAndCostsNoCredentials) {
    ASSERT_TRUE(Upload("a.dat", AsBytes("kept")).Succeeded());
    // A failing server must not make the device drop its credentials. The record stays equal, and
    // the quiet sign-in below works as soon as the server is back.
    const AppRecord before = device_.Vault().Record();
    rig_->SetOutOfOrder(true);
    ExpectEveryCallToFail("a.dat");
    EXPECT_TRUE(device_.Vault().Record() == before);

    rig_->SetOutOfOrder(false);
    EXPECT_TRUE(device_.Await(device_.Provider().EnsureSignedInAsync(/*interactive=*/false)).Succeeded());
    EXPECT_EQ(AsText(Download("a.dat").Value()), "kept");
}

TEST_P(TargetContract, RefusedCredentialsAreNoMissingFile) {
    ASSERT_TRUE(Upload("a.dat", AsBytes("kept")).Succeeded());
    rig_->RevokeAccess();
    ExpectEveryCallToFail("a.dat");
}

TEST_P(TargetContract, ServerThatIsNotTrustedIsNotUsed) {
    // The server's certificate comes from `authority_`, while `wary` is given the certificate file
    // of another one, so its sign-in has to fail.
    const TestAuthority another_authority;
    SyncDevice wary(*rig_, another_authority.CaFile());
    EXPECT_TRUE(wary.SignIn().IsFailed());
}

TEST_P(TargetContract, VaultTravelsToAnotherDevice) {
    SyncDevice other(*rig_, authority_.CaFile());
    ASSERT_TRUE(other.SignIn().Succeeded());
    EXPECT_EQ(other.Await(other->remote.DownloadRemoteAsync()), VaultStatus::RemoteNotFound);

    // The second vault is much smaller than the first, so entries left over from the 200 would
    // show if an upload or a download merged instead of replacing.
    for (const int count : {200, 3}) {
        device_.Vault().Entries() = SampleEntries(count);
        ASSERT_EQ(device_.Vault().Save(), VaultStatus::Ok);
        ASSERT_EQ(device_.Await(device_->remote.UploadIfPendingAsync()), VaultStatus::Ok);
        ASSERT_EQ(other.Await(other->remote.DownloadRemoteAsync()), VaultStatus::Ok);
        EXPECT_TRUE(ValuesOf(other->pending.PendingRemoteEntries()->entries) ==
                    ValuesOf(device_.Vault().Entries()));
    }
}

TEST_P(TargetContract, CopyUnderThePlainNameIsAdopted) {
    const std::string plain_name(VaultNames::kVaultFile);
    device_.Vault().AddEntry("old");
    ASSERT_EQ(device_.Vault().Save(), VaultStatus::Ok);
    // The saved file is put on the server as it is, without an upload. After the download the same
    // bytes must lie under the name derived from the record, and the plain name must be free.
    const Bytes copy = ReadBytes(device_->file.Path());
    rig_->Store(plain_name, copy);

    ASSERT_EQ(device_.Await(device_->remote.DownloadRemoteAsync()), VaultStatus::Ok);
    EXPECT_THAT(TitlesOf(device_->pending.PendingRemoteEntries()->entries), testing::ElementsAre("old"));
    EXPECT_TRUE(rig_->ReadStored(VaultNames::GetDataFileName(&device_.Vault().Record())) == copy);
    EXPECT_FALSE(rig_->ReadStored(plain_name));
}

TEST_P(TargetContract, WorkbookIsExportedThenImportedAndRemoved) {
    const std::string name = VaultNames::GetExportFileName(&device_.Vault().Record());
    SyncDevice other(*rig_, authority_.CaFile());
    ASSERT_TRUE(other.SignIn().Succeeded());
    device_.Vault().Entries() = SampleEntries(20);

    ASSERT_EQ(device_.Await(device_->workbook.ExportSpreadsheetAsync()), VaultStatus::Ok);
    EXPECT_TRUE(rig_->ReadStored(name));
    // The importing device is not told the name of the workbook; it finds it after its own
    // sign-in. The import reaches its file on disk, in any order of entries, and takes the
    // workbook off the server, so a second import finds none.
    ASSERT_EQ(other.Await(other->workbook.ImportSpreadsheetAsync()), VaultStatus::Ok);
    EXPECT_THAT(TitlesOf(other.Vault().OnDisk().entries.entries),
                UnorderedElementsAreArray(TitlesOf(device_.Vault().Entries())));
    EXPECT_FALSE(rig_->ReadStored(name));
    EXPECT_EQ(other.Await(other->workbook.ImportSpreadsheetAsync()), VaultStatus::RemoteNotFound);
}

}  // namespace keyfold
