#pragma once

#include <gmock/gmock.h>

#include "platform/http_client.h"
#include "platform/virtual_scheduler.h"
#include "sealing/secure_config.h"
#include "sync/cloud/cloud_providers.h"
#include "tests/sealing/test_tables.h"
#include "tests/sync/cloud/cloud_stand_in.h"
#include "vault/local/file_log.h"

namespace keyfold {

/// One real provider before its stand-in. A test fails when a secret shows in a result or in the log.
class CloudFixture : public testing::Test {
protected:
    explicit CloudFixture(SyncMode target);
    ~CloudFixture() override;

    /// Replaces the provider by a new one, made from `settings_`.
    void MakeProvider();
    [[nodiscard]] ProviderSettings& OwnSettings();

    template <class T>
    AsyncResult<T> Await(Task<AsyncResult<T>> task) {
        AsyncResult<T> result = scheduler_.Await(std::move(task));
        EXPECT_THAT(result.ErrorMessage(), Not(testing::HasSubstr(CloudStandIn::kSecretMark)));
        return result;
    }

    /// Signs in through the browser, then forgets the requests and the token reports that this took.
    void SignIn();
    AsyncResult<bool> EnsureSignedIn(bool interactive) {
        return Await(provider_->EnsureSignedInAsync(interactive));
    }
    AsyncResult<bool> Upload(const std::string& name, std::string_view text);
    AsyncResult<Bytes> Download(const std::string& name) { return Await(provider_->DownloadAsync(name)); }

    /// How many of the requests since the last look were `request`.
    [[nodiscard]] std::ptrdiff_t CountRequests(const std::string& request);

    /// Checks that the task, whose request the stand-in leaves unanswered, fails after just `limit`.
    void ExpectTimeOut(const Task<AsyncResult<bool>>& task, const std::string& request, Duration limit);

    VirtualClock clock_;
    VirtualScheduler scheduler_{clock_};
    TestAuthority authority_;
    CloudStandIn stand_in_;
    HttpClient http_{scheduler_, authority_.CaFile()};
    TestSealedBlob blob_;
    SecureConfig secure_{blob_};
    TempFolder data_folder_;
    FileLog log_{clock_, data_folder_.Path()};
    CloudSettings settings_;

    enum class Browser { Consents, StaysIdle, IsMissing };
    Browser browser_ = Browser::Consents;
    std::vector<std::string> opened_urls_;
    CloudEnvironment environment_;

    std::unique_ptr<SyncProvider> provider_;
    /// What the provider last asked to be stored, and how often it has asked.
    TokenPair stored_tokens_;
    int token_reports_ = 0;
};

/// For what holds for all three providers.
class EveryCloudProvider : public testing::WithParamInterface<SyncMode>, public CloudFixture {
protected:
    EveryCloudProvider() : CloudFixture(GetParam()) {}
};

inline auto EveryCloudTarget() {
    return testing::Values(SyncMode::TargetA, SyncMode::TargetB, SyncMode::TargetC);
}

inline std::string CloudTargetName(const testing::TestParamInfo<SyncMode>& target) {
    return CloudStandIn::LetterOf(target.param);
}

}  // namespace keyfold
