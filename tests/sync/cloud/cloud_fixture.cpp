#include "tests/sync/cloud/cloud_fixture.h"

#include "tests/support/fixtures.h"
#include "tests/sync/cloud/test_browser.h"

namespace keyfold {

CloudFixture::CloudFixture(SyncMode target)
    : stand_in_(target, authority_.Issue()), environment_{scheduler_, http_, secure_, log_, {}} {
    environment_.open_browser = [this](const std::string& url) {
        opened_urls_.push_back(url);
        // `browser_` is read at each call, so a test can change the user's behaviour midway.
        if (browser_ == Browser::Consents)
            Browse(scheduler_, url, authority_.CaFile());
        return browser_ != Browser::IsMissing;
    };
    stand_in_.Describe(settings_, blob_);
    MakeProvider();
}

CloudFixture::~CloudFixture() {
    scheduler_.Shutdown();
    // A test that logged nothing may leave no file to read.
    if (exists(log_.Path()))
        EXPECT_THAT(ReadText(log_.Path()), Not(testing::HasSubstr(CloudStandIn::kSecretMark)));
}

void CloudFixture::MakeProvider() {
    provider_ = MakeCloudProvider(stand_in_.Target(), settings_, environment_);
    provider_->SetTokenCallback([this](std::string access, std::string refresh) {
        stored_tokens_ = {std::move(access), std::move(refresh)};
        ++token_reports_;
    });
}

ProviderSettings& CloudFixture::OwnSettings() {
    // The cast is sound because `settings_` itself is not const.
    return const_cast<ProviderSettings&>(SettingsOf(settings_, stand_in_.Target()));
}

void CloudFixture::SignIn() {
    const AsyncResult<bool> result = EnsureSignedIn(/*interactive=*/true);
    ASSERT_TRUE(result.Succeeded()) << result.ErrorMessage();
    stand_in_.TakeRequests();
    opened_urls_.clear();
    token_reports_ = 0;
}

AsyncResult<bool> CloudFixture::Upload(const std::string& name, std::string_view text) {
    return Await(provider_->UploadAsync(ToBytes(text), name));
}

std::ptrdiff_t CloudFixture::CountRequests(const std::string& request) {
    return std::ranges::count(stand_in_.TakeRequests(), request);
}

void CloudFixture::ExpectTimeOut(const Task<AsyncResult<bool>>& task, const std::string& request,
                                 Duration limit) {
    bool arrived = false;
    // `CountRequests` empties the journal, so a request once seen must be remembered in `arrived`.
    ASSERT_TRUE(scheduler_.WaitUntil([&] { return arrived = arrived || CountRequests(request) > 0; }));
    scheduler_.SetWaitsForThreads(false);
    // For a limit of 30 s the task must still be pending at 29.999 s and fail at 30 s.
    scheduler_.Advance(limit - 1ms);
    EXPECT_FALSE(task.IsDone());
    scheduler_.Advance(1ms);
    EXPECT_TRUE(Await(task).IsFailed());
    scheduler_.SetWaitsForThreads(true);
}

}  // namespace keyfold
