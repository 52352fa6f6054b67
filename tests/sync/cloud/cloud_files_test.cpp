#include "sync/cloud/cloud_file_provider_a.h"
#include "sync/cloud/cloud_file_service_b.h"
#include "tests/sync/cloud/cloud_fixture.h"

namespace keyfold {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using CloudFilesTest = EveryCloudProvider;

TEST_P(CloudFilesTest, BadReplyToAnyStepIsNeitherContentNorAMissingFile) {
    SignIn();
    stand_in_.Write("a.dat", AsBytes("kept"));
    // None of these may pass for an answer about the file: the cut body would be wrong content,
    // and the words `not_found` under a 500 do not make the file missing.
    std::vector<Fault> faults = {
        {.status = 200, .body = "kep", .delivery = "cut"},
        {.status = 409, .body = "too_many_writes"},
        {.status = 500, .body = "not_found"},
        {.delivery = "dropped"},
    };
    if (GetParam() != SyncMode::TargetB) {
        faults.push_back({.status = 200, .delivery = "endless"});
        faults.push_back({.status = 404});
        // Bodies that come with status 200 but give no usable listing. In the last one
        // `total_count` is 1001 with no entries, so the absence of a name proves nothing.
        for (const char* body : {"", "<html>", "[]", "{}", R"({"files":{},"entries":{}})",
                                 R"({"files":[{"name":"a.dat"}],"entries":[{"name":"a.dat","type":"file"}]})",
                                 R"({"total_count":1001,"entries":[]})"})
            faults.push_back({.status = 200, .body = body});
    }

    for (const Fault& fault : faults) {
        SCOPED_TRACE(std::to_string(fault.status) + " " + fault.delivery + " " + fault.body);
        // Makes the provider learn its folder, so that the fault meets the later steps.
        ASSERT_TRUE(IsNotFound(Download("missing.dat")));
        stand_in_.Inject(fault);
        // Both names matter: the absent file must not be reported as missing on such evidence, and
        // the present one must not yield content.
        for (const char* name : {"missing.dat", "a.dat"}) {
            const AsyncResult<Bytes> download = Download(name);
            EXPECT_TRUE(download.IsFailed());
            EXPECT_FALSE(IsNotFound(download));
        }
        stand_in_.Recover();
    }
    // Bad replies to file requests leave the tokens alone, and the same provider works again once
    // the faults are gone.
    EXPECT_EQ(token_reports_, 0);
    EXPECT_EQ(AsText(Download("a.dat").Value()), "kept");
}

TEST_P(CloudFilesTest, MissingItemReachedThroughARedirectIsNoMissingFile) {
    SignIn();
    stand_in_.Write("a.dat", AsBytes("kept"));
    ASSERT_TRUE(IsNotFound(Download("missing.dat")));
    // The first fault redirects a single request; the second gives whatever arrives at `/moved`
    // the reply that means a missing item for this target.
    stand_in_.Inject({.status = 301, .times = 1, .location = "/moved"});
    stand_in_.Inject(GetParam() == SyncMode::TargetB ? Fault{.pattern = "^POST /moved",
                                                             .status = 409,
                                                             .body = R"({"error_summary":"path/not_found/"})"}
                                                     : Fault{.pattern = "^GET /moved", .status = 404});

    const AsyncResult<Bytes> download = Download("a.dat");
    EXPECT_FALSE(IsNotFound(download));
    // A client may fail here or still get the file. What it may not do is report it missing or
    // return other content.
    if (download.Succeeded())
        EXPECT_EQ(AsText(download.Value()), "kept");
}

TEST_P(CloudFilesTest, NameCannotBreakOutOfAHeaderOrAJsonText) {
    SignIn();
    // The quote and backslash have a meaning in JSON, and the line break would end a header,
    // turning the rest into a header of its own.
    const std::string name = "a\"\\\r\nInjected: 🔑\x7f.dat";
    ASSERT_TRUE(Upload(name, "first").Succeeded());
    // The name now exists, so this covers replacing as well as creating. The final `\r` must
    // survive as content.
    ASSERT_TRUE(Upload(name, "second\r").Succeeded());
    EXPECT_EQ(stand_in_.Read(name), ToBytes("second\r"));
}

TEST_P(CloudFilesTest, OverlappingFirstCallsMakeOneFolder) {
    SignIn();
    // `RemoveFolder` throws when there is no folder, so for A one exists after signing in. It has
    // to go, or the calls below would not be the first to need it.
    if (GetParam() == SyncMode::TargetA)
        stand_in_.RemoveFolder();
    // A new provider has not learned any folder yet. Handing it the stored tokens spares it
    // another sign-in.
    MakeProvider();
    provider_->SetTokens(stored_tokens_.access, stored_tokens_.refresh);

    // Not awaited until the upload is through, so both calls are under way while the folder is
    // still unknown. Two separate creations would show as a second root name.
    const auto download = provider_->DownloadAsync("missing.dat");
    EXPECT_TRUE(Upload("a.dat", "x").Succeeded());
    EXPECT_TRUE(IsNotFound(Await(download)));
    EXPECT_THAT(stand_in_.RootNames(), ElementsAre("KeyfoldVault"));
}

TEST_P(CloudFilesTest, FolderThatWasRemovedIsMadeAgain) {
    SignIn();
    ASSERT_TRUE(Upload("a.dat", "old").Succeeded());
    stand_in_.RemoveFolder();
    EXPECT_TRUE(EnsureSignedIn(/*interactive=*/false).Succeeded());
    EXPECT_TRUE(Upload("a.dat", "new").Succeeded());
    EXPECT_EQ(stand_in_.Read("a.dat"), ToBytes("new"));
}

TEST_P(CloudFilesTest, CopyInAFolderThatWasReplacedIsNotTakenForMissing) {
    SignIn();
    ASSERT_TRUE(Upload("a.dat", "old").Succeeded());
    stand_in_.RemoveFolder();
    // This makes the folder afresh, so what the provider learned during its upload no longer
    // holds. It must look again before it calls the file missing.
    stand_in_.Write("a.dat", AsBytes("from another device"));
    EXPECT_EQ(AsText(Download("a.dat").Value()), "from another device");
}

INSTANTIATE_TEST_SUITE_P(Cloud, CloudFilesTest, EveryCloudTarget(), CloudTargetName);

class FileServiceATest : public CloudFixture {
protected:
    FileServiceATest() : CloudFixture(SyncMode::TargetA) {}

    void SetUp() override {
        ASSERT_TRUE(Await(service_.RefreshAccountAsync(/*interactive=*/true)).Succeeded());
        // Drops the requests of the sign-in, so that tests count only their own.
        stand_in_.TakeRequests();
    }

    std::string Content(const std::string& name) {
        return std::string(AsText(Await(service_.DownloadAsync(name)).Value()));
    }

    // Built after the base class, whose constructor has already filled `settings_` and
    // `environment_`.
    CloudFileServiceA service_{environment_, settings_.a};
};

TEST_F(FileServiceATest, OfTwoFilesWithOneNameTheLaterCountsElseTheFirst) {
    struct Case {
        const char *first_time, *second_time, *expected;
    };
    int count = 0;
    // The times are compared as instants, not as text: 11:00 at +02:00 is 09:00 UTC, so the first
    // file, of 10:00 UTC, is the later one. Equal times and an unreadable time leave the first in
    // place.
    for (const auto& [first_time, second_time, expected] : {
             Case{"2026-01-01T10:00:00.000Z", "2026-01-01T10:00:00.001Z", "second"},
             Case{"2026-01-01T10:00:00Z", "2026-01-01T11:00:00+02:00", "first"},
             Case{"2026-01-01T10:00:00Z", "2026-01-01T10:00:00Z", "first"},
             Case{"some day", "2026-01-01T10:00:00Z", "first"},
         }) {
        const std::string name = std::to_string(++count);
        stand_in_.Add(name, AsBytes("first"), first_time);
        stand_in_.Add(name, AsBytes("second"), second_time);
        EXPECT_EQ(Content(name), expected) << first_time << " " << second_time;
    }
}

TEST_F(FileServiceATest, ListingIsKeptUntilADownloadFails) {
    stand_in_.Write("a.dat", AsBytes("old"));
    EXPECT_EQ(Content("a.dat"), "old");
    EXPECT_EQ(Content("a.dat"), "old");
    // Two downloads took one listing. The count also empties the journal, so the check after the
    // deletion shows that the kept listing alone was enough to refuse it.
    EXPECT_EQ(CountRequests("GET /api/files"), 1);
    EXPECT_TRUE(Await(service_.DeleteAsync("missing.dat")).IsFailed());
    EXPECT_THAT(stand_in_.TakeRequests(), IsEmpty());

    // The new file has the old name but is another item. The download through the kept listing
    // fails, which makes the service list again and find it.
    stand_in_.Remove("a.dat");
    stand_in_.Write("a.dat", AsBytes("new"));
    EXPECT_EQ(Content("a.dat"), "new");
}

TEST_F(FileServiceATest, CreationWhoseReplyWasLostIsNotDoubled) {
    stand_in_.Inject({.pattern = "POST /upload", .status = 200, .body = "{", .times = 1});
    EXPECT_TRUE(Await(service_.UploadAsync("a.dat", ToBytes("first"))).IsFailed());
    // Puts the file in place as if the service had stored it and just the reply had been spoilt.
    // The next upload must find it instead of creating a second one.
    stand_in_.Write("a.dat", AsBytes("first"));

    EXPECT_TRUE(Await(service_.UploadAsync("a.dat", ToBytes("second"))).Succeeded());
    EXPECT_THAT(stand_in_.Names(), ElementsAre("a.dat"));
    EXPECT_TRUE(Await(service_.CreateFileAsync("a.dat", {})).IsFailed());
}

TEST_F(FileServiceATest, FileBeyondAFullListingIsNeitherMissingNorDoubled) {
    stand_in_.Write("a.dat", AsBytes("unread"));
    std::string items = R"({"id":"1","name":""})";
    // One item before the loop and 999 from it make a full listing of 1000, none of them `a.dat`.
    // The file may lie beyond it, so a download cannot say missing and an upload must not create.
    for (int count = 1; count < 1000; ++count)
        items += R"(,{"id":"1","name":""})";
    stand_in_.Inject({.pattern = "parents", .status = 200, .body = R"({"files":[)" + items + "]}"});

    EXPECT_THAT(Await(service_.DownloadAsync("a.dat")).ErrorMessage(), testing::HasSubstr("too many"));
    EXPECT_TRUE(Await(service_.UploadAsync("a.dat", ToBytes("new"))).IsFailed());

    stand_in_.Recover();
    EXPECT_TRUE(Await(service_.UploadAsync("a.dat", ToBytes("new"))).Succeeded());
    EXPECT_THAT(stand_in_.Names(), ElementsAre("a.dat"));
}

TEST_F(FileServiceATest, RenamedFileKeepsItsContent) {
    stand_in_.Write("a.dat", AsBytes("content"));
    EXPECT_EQ(Await(service_.UpdateFileAsync("a.dat", "b.dat")).Value().name, "b.dat");
    // The old name is gone after the first renaming, so a second one from it has nothing to work
    // on.
    EXPECT_TRUE(Await(service_.UpdateFileAsync("a.dat", "c.dat")).IsFailed());
    EXPECT_EQ(Content("b.dat"), "content");
}

TEST_F(FileServiceATest, ForbiddenFolderSearchIsRepeatedOnce) {
    stand_in_.Inject({.pattern = "/api", .status = 403});
    EXPECT_EQ(Await(service_.RefreshAccountAsync(/*interactive=*/true)).ResponseCode(), 403);
    // The fault lasts, so the order shows the limit: one search, one token renewal, one more
    // search, then the 403 is handed on.
    EXPECT_THAT(stand_in_.TakeRequests(), ElementsAre("GET /api/files", "POST /token", "GET /api/files"));
}

TEST_F(FileServiceATest, SignOutDuringAQuietCheckOpensNoBrowser) {
    opened_urls_.clear();
    stand_in_.ExpireAccessTokens();
    const auto check = service_.RefreshAccountAsync(/*interactive=*/false);
    // Signs out while the check is still pending with an expired token. The check has to fail
    // rather than fall back to an interactive sign-in.
    service_.SignOut();
    EXPECT_TRUE(Await(check).IsFailed());
    EXPECT_THAT(opened_urls_, IsEmpty());
}

TEST_F(FileServiceATest, FacadesOwnCallsTakeTurnsAndTellWhatTheyFound) {
    CloudFileProviderA facade(environment_, settings_.a);
    const auto account = facade.RefreshAccountAsync(/*interactive=*/true);
    EXPECT_TRUE(facade.IsBusy());
    EXPECT_EQ(Await(facade.UploadFileAsync(ToBytes("content"), "a.dat")).Value().name, "a.dat");
    // Only the upload was awaited. That the account is done as well shows that the earlier call
    // had its turn first.
    ASSERT_TRUE(account.IsDone());
    EXPECT_EQ(Await(account).Value().files.at(0).name, "KeyfoldVault");
    EXPECT_EQ(Content("a.dat"), "content");
}

class FileServiceBTest : public CloudFixture {
protected:
    FileServiceBTest() : CloudFixture(SyncMode::TargetB) {}

    CloudFileServiceB service_{environment_, settings_.b};
};

TEST_F(FileServiceBTest, HeldTokensSpareTheSignInUntilTheyAreForgotten) {
    SignIn();
    service_.OnSetTokens(stored_tokens_.access, stored_tokens_.refresh);
    // From here an attempt to sign in through the browser would fail, so success proves that the
    // held tokens were enough.
    browser_ = Browser::IsMissing;
    EXPECT_TRUE(Await(service_.EnsureSignedInAsync()).Succeeded());
    EXPECT_THAT(stand_in_.TakeRequests(), IsEmpty());

    service_.OnSignOut();
    EXPECT_THAT(Await(service_.EnsureSignedInAsync()).ErrorMessage(), testing::HasSubstr("browser"));
}

class FileServiceCTest : public CloudFixture {
protected:
    FileServiceCTest() : CloudFixture(SyncMode::TargetC) {}
};

TEST_F(FileServiceCTest, FolderBeyondAPartialRootListingIsNotMadeAgain) {
    SignIn();
    ASSERT_TRUE(Upload("a.dat", "kept").Succeeded());
    MakeProvider();
    provider_->SetTokens(stored_tokens_.access, stored_tokens_.refresh);
    // The listing shows one of 1001 entries, so the folder may be among the other 1000. The new
    // provider must stop after this request instead of making a second folder.
    stand_in_.Inject({.pattern = "GET /api/folders/0/items",
                      .status = 200,
                      .body = R"({"total_count":1001,"entries":[{"type":"file","id":"7","name":"other"}]})"});
    stand_in_.TakeRequests();

    EXPECT_THAT(Upload("a.dat", "new").ErrorMessage(), testing::HasSubstr("too many"));
    EXPECT_THAT(stand_in_.TakeRequests(), ElementsAre("GET /api/folders/0/items"));

    stand_in_.Recover();
    EXPECT_TRUE(Upload("a.dat", "new").Succeeded());
    EXPECT_THAT(stand_in_.RootNames(), ElementsAre("KeyfoldVault"));
    EXPECT_EQ(stand_in_.Read("a.dat"), ToBytes("new"));
}

}  // namespace
}  // namespace keyfold
