#include "sync/cloud/auth/oauth_session.h"
#include "tests/sync/cloud/cloud_fixture.h"

namespace keyfold {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

/// Signed in, with a file stored and an access token that has expired, so that every call needs a refresh.
class StaleTokenTest : public EveryCloudProvider {
protected:
    void SetUp() override {
        SignIn();
        ASSERT_TRUE(Upload("a.dat", "kept").Succeeded());
        stand_in_.ExpireAccessTokens();
        stand_in_.TakeRequests();
    }

    [[nodiscard]] std::string RefreshToken() const { return secure_.Unprotect(stored_tokens_.refresh); }
};

TEST_P(StaleTokenTest, EveryCallRecoversWithOneRefresh) {
    const std::vector<std::function<bool()>> calls = {
        [&] { return EnsureSignedIn(/*interactive=*/false).Succeeded(); },
        [&] { return Upload("a.dat", "replaced").Succeeded(); },
        [&] { return Upload("b.dat", "created").Succeeded(); },
        [&] { return AsText(Download("a.dat").Value()) == "replaced"; },
        [&] { return IsNotFound(Download("missing.dat")); },
        [&] { return Await(provider_->DeleteAsync("a.dat")).Succeeded(); },
    };
    for (const auto& call : calls) {
        const std::string refresh_token = RefreshToken();
        stand_in_.ExpireAccessTokens();
        EXPECT_TRUE(call());
        EXPECT_EQ(CountRequests("POST /token"), 1);
        EXPECT_EQ(RefreshToken() != refresh_token, GetParam() == SyncMode::TargetC);
    }
    EXPECT_EQ(token_reports_, std::ssize(calls));
    EXPECT_THAT(stand_in_.Names(), testing::ElementsAre("b.dat"));
}

TEST_P(StaleTokenTest, SecondRefusalIsFinal) {
    stand_in_.Inject({.pattern = "/api|/upload", .status = 401});
    EXPECT_EQ(Upload("a.dat", "new").ResponseCode(), 401);
    EXPECT_THAT(stand_in_.TakeRequests(), testing::ElementsAre(testing::_, "POST /token", testing::_));
}

TEST_P(StaleTokenTest, TroubledRefreshChangesNothingAndOpensNoBrowser) {
    const std::string good = R"({"access_token":"SECRET"})";
    for (Fault fault : std::vector<Fault>{
             {.status = 500},
             {.status = 429},
             {.delivery = "dropped"},
             {.status = 200, .body = good, .delivery = "cut"},
             {.status = 200, .body = good, .delivery = "endless"},
             {.status = 200, .body = "<html>SECRET"},
             {.status = 200, .body = "null"},
             {.status = 200, .body = R"({"refresh_token":"SECRET"})"},
             {.status = 200, .body = R"({"access_token":7})"},
             {.status = 200, .body = R"({"access_token":"SECRET\r\nInjected: 1"})"},
         }) {
        SCOPED_TRACE(fault.delivery + " " + fault.body);
        fault.pattern = "/token";
        stand_in_.Inject(fault);
        EXPECT_TRUE(EnsureSignedIn(/*interactive=*/true).IsFailed());
        stand_in_.Recover();
    }
    stand_in_.TakeRequests();
    stand_in_.Inject({.pattern = "/token", .delivery = "stalled", .times = 1});
    ExpectTimeOut(provider_->EnsureSignedInAsync(/*interactive=*/true), "POST /token", 5s);

    EXPECT_EQ(token_reports_, 0);
    EXPECT_THAT(opened_urls_, IsEmpty());
    EXPECT_TRUE(EnsureSignedIn(/*interactive=*/false).Succeeded());
}

TEST_P(StaleTokenTest, RefusedRefreshLeadsToTheBrowserOnlyWhenAllowed) {
    const TokenPair revoked = stored_tokens_;
    stand_in_.RevokeRefreshTokens();
    EXPECT_TRUE(EnsureSignedIn(/*interactive=*/false).IsFailed());
    EXPECT_THAT(opened_urls_, IsEmpty());
    EXPECT_EQ(stored_tokens_, GetParam() == SyncMode::TargetA ? TokenPair() : revoked);

    provider_->SetTokens(revoked.access, revoked.refresh);
    token_reports_ = 0;
    EXPECT_TRUE(EnsureSignedIn(/*interactive=*/true).Succeeded());
    EXPECT_THAT(opened_urls_, SizeIs(1));
    EXPECT_EQ(token_reports_, 2) << "cleared, then set";
}

TEST_P(StaleTokenTest, OnlyARotatingProviderTakesANewRefreshTokenAndNoneLosesItsOwn) {
    const std::string original = RefreshToken();
    const auto refresh_with = [&](const std::string& reply) {
        stand_in_.Inject({.pattern = "/token", .status = 200, .body = reply, .times = 1});
        EnsureSignedIn(/*interactive=*/false);
    };
    refresh_with(R"({"access_token":"first"})");
    EXPECT_EQ(secure_.Unprotect(stored_tokens_.access), "first");
    EXPECT_EQ(RefreshToken(), original);

    refresh_with(R"({"access_token":"second","refresh_token":"next"})");
    EXPECT_EQ(RefreshToken(), GetParam() == SyncMode::TargetC ? "next" : original);
}

TEST_P(StaleTokenTest, TokensThatWereClearedOrDoNotUnprotectCountAsNone) {
    provider_->SetTokens("damaged", "damaged");
    EXPECT_TRUE(EnsureSignedIn(/*interactive=*/false).IsFailed());

    provider_->SetTokens(stored_tokens_.access, stored_tokens_.refresh);
    provider_->SignOut();
    EXPECT_EQ(stored_tokens_, TokenPair());
    EXPECT_TRUE(EnsureSignedIn(/*interactive=*/false).IsFailed());
    EXPECT_THAT(stand_in_.TakeRequests(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cloud, StaleTokenTest, EveryCloudTarget(), CloudTargetName);

/// On provider C, whose refresh tokens are good for one use.
class OAuthSessionTest : public CloudFixture {
protected:
    OAuthSessionTest() : CloudFixture(SyncMode::TargetC) {}

    void SetUp() override {
        SignIn();
        session_.SetTokens(stored_tokens_.access, stored_tokens_.refresh);
    }

    std::vector<TokenPair> reports_;
    OAuthConfig config_{secure_, OAuthDialect::ProviderC(), settings_.c};
    LoginCredentials credentials_{secure_};
    OAuthSession session_{http_, secure_, config_, credentials_,
                          [this](const TokenPair& tokens) { reports_.push_back(tokens); }};
};

TEST_F(OAuthSessionTest, OverlappingRefreshesShareOneRequestThatAReloadDoesNotDisturb) {
    const auto first = session_.RefreshAsync();
    session_.SetTokens(stored_tokens_.access, stored_tokens_.refresh);
    const auto second = session_.RefreshAsync();
    EXPECT_TRUE(Await(first).Succeeded());
    EXPECT_TRUE(Await(second).Succeeded());
    EXPECT_EQ(CountRequests("POST /token"), 1);
    EXPECT_THAT(reports_, SizeIs(1));
    EXPECT_TRUE(Await(session_.RefreshAsync()).Succeeded());
}

TEST_F(OAuthSessionTest, AccessTokenSetByHandIsReportedProtected) {
    session_.SetAccessToken("by hand");
    ASSERT_THAT(reports_, SizeIs(1));
    EXPECT_EQ(secure_.Unprotect(reports_[0].access), "by hand");
    EXPECT_EQ(reports_[0].refresh, stored_tokens_.refresh);
}

TEST_F(OAuthSessionTest, ReplyAfterASignOutIsDropped) {
    const auto refresh = session_.RefreshAsync();
    session_.ClearTokens();
    EXPECT_TRUE(Await(refresh).IsFailed());
    EXPECT_FALSE(session_.IsSignedIn());
    EXPECT_THAT(reports_, testing::ElementsAre(TokenPair()));
}

}  // namespace
}  // namespace keyfold
