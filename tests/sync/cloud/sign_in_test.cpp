#include <regex>

#include "sync/cloud/auth/loopback_login.h"
#include "tests/sync/cloud/cloud_fixture.h"
#include "tests/sync/cloud/test_browser.h"

namespace keyfold {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

std::string ParameterOf(const std::string& url, const std::string& name) {
    const Url::Pairs pairs = Url::DecodePairs(url.substr(url.find('?') + 1));
    return std::map(pairs.begin(), pairs.end()).at(name);
}

class SignInTest : public EveryCloudProvider {
protected:
    Task<AsyncResult<bool>> StartAndLeaveBrowserIdle() {
        browser_ = Browser::StaysIdle;
        return provider_->EnsureSignedInAsync(/*interactive=*/true);
    }

    std::string Visit(const std::string& url) {
        return scheduler_.Await(Browse(scheduler_, url, authority_.CaFile()));
    }
};

TEST_P(SignInTest, BrowserGetsAPageAndTheTokensAreHandedOverProtected) {
    EXPECT_TRUE(EnsureSignedIn(/*interactive=*/false).IsFailed());
    EXPECT_THAT(stand_in_.TakeRequests(), IsEmpty());
    EXPECT_THAT(opened_urls_, IsEmpty());

    const auto sign_in = StartAndLeaveBrowserIdle();
    EXPECT_THAT(Visit(opened_urls_.at(0)), HasSubstr("return to Keyfold"));
    ASSERT_TRUE(Await(sign_in).Succeeded());
    EXPECT_THAT(secure_.Unprotect(stored_tokens_.access), HasSubstr("access"));
    EXPECT_THAT(secure_.Unprotect(stored_tokens_.refresh), HasSubstr("refresh"));

    MakeProvider();
    provider_->SetTokens(stored_tokens_.access, stored_tokens_.refresh);
    EXPECT_TRUE(Upload("a.dat", "after a restart").Succeeded());
    EXPECT_EQ(token_reports_, 1);
}

TEST_P(SignInTest, BadRedirectEndsTheSignInBeforeAnyExchange) {
    for (const char* query :
         {"?code=SECRET&state=forged", "?code=SECRET", "?state={}", "favicon.ico", "?code=SECRET&state={}x",
          "?code=SECRET&state={}&error=access_denied", "?code=&state={}"}) {
        SCOPED_TRACE(query);
        const auto sign_in = StartAndLeaveBrowserIdle();
        std::string redirect = ParameterOf(opened_urls_.back(), "redirect_uri");
        redirect += redirect.ends_with('/') ? "" : "/";
        redirect +=
            std::regex_replace(query, std::regex(R"(\{\})"), ParameterOf(opened_urls_.back(), "state"));
        EXPECT_THAT(Visit(redirect), HasSubstr("return to Keyfold"));
        EXPECT_TRUE(Await(sign_in).IsFailed());
    }
    EXPECT_NE(ParameterOf(opened_urls_[0], "state"), ParameterOf(opened_urls_[1], "state"));
    EXPECT_THAT(stand_in_.TakeRequests(), IsEmpty());
    EXPECT_EQ(token_reports_, 0);
}

TEST_P(SignInTest, WaitEndsAfterThreeMinutesOrASignOutOrWithoutABrowser) {
    const auto abandoned = StartAndLeaveBrowserIdle();
    scheduler_.Advance(3min - 1ms);
    EXPECT_FALSE(abandoned.IsDone());
    scheduler_.Advance(1ms);
    EXPECT_TRUE(Await(abandoned).IsFailed());

    const auto cancelled = StartAndLeaveBrowserIdle();
    provider_->SignOut();
    EXPECT_TRUE(Await(cancelled).IsFailed());
    EXPECT_THAT(Visit(opened_urls_.back()), HasSubstr("connect"));

    browser_ = Browser::IsMissing;
    EXPECT_TRUE(EnsureSignedIn(/*interactive=*/true).IsFailed());

    browser_ = Browser::Consents;
    SignIn();
}

TEST_P(SignInTest, ExchangeThatBringsNoTokensFails) {
    stand_in_.Inject(
        {.pattern = "/token", .status = 200, .body = R"({"refresh_token":"SECRET"})", .times = 1});
    EXPECT_TRUE(EnsureSignedIn(/*interactive=*/true).IsFailed());

    stand_in_.TakeRequests();
    stand_in_.Inject({.pattern = "/token", .delivery = "stalled"});
    ExpectTimeOut(provider_->EnsureSignedInAsync(/*interactive=*/true), "POST /token", 10s);
    EXPECT_EQ(token_reports_, 0);
}

TEST_P(SignInTest, NoBrowserOpensWithoutConfigurationOrClientCredentials) {
    (GetParam() == SyncMode::TargetC ? OwnSettings().protected_client_secret
                                     : OwnSettings().protected_client_id) = "does not unprotect";
    MakeProvider();
    EXPECT_TRUE(EnsureSignedIn(/*interactive=*/true).IsFailed());

    settings_ = {};
    MakeProvider();
    const std::string reason = OwnSettings().display_name + " is not configured";
    EXPECT_EQ(EnsureSignedIn(/*interactive=*/true).ErrorMessage(), reason);
    EXPECT_EQ(Upload("a.dat", "x").ErrorMessage(), reason);
    EXPECT_EQ(Download("a.dat").ErrorMessage(), reason);
    EXPECT_THAT(opened_urls_, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cloud, SignInTest, EveryCloudTarget(), CloudTargetName);

class RegisteredPortsTest : public CloudFixture {
protected:
    RegisteredPortsTest() : CloudFixture(SyncMode::TargetB) {}
};

TEST_F(RegisteredPortsTest, FirstFreePortIsUsed) {
    const std::vector<std::uint16_t> ports = OwnSettings().loopback_ports;
    std::list<LoopbackListener> rivals;
    for (const std::uint16_t port : ports)
        ASSERT_TRUE(rivals.emplace_back(scheduler_).Listen(port));
    EXPECT_THAT(EnsureSignedIn(/*interactive=*/true).ErrorMessage(), HasSubstr("port"));
    EXPECT_THAT(opened_urls_, IsEmpty());

    rivals.erase(std::next(rivals.begin()), rivals.end());
    EXPECT_TRUE(EnsureSignedIn(/*interactive=*/true).Succeeded());
    EXPECT_EQ(ParameterOf(opened_urls_.at(0), "redirect_uri"),
              "http://127.0.0.1:" + std::to_string(ports[1]) + "/");
}

TEST_F(RegisteredPortsTest, ProbeFindsAPort) {
    const OAuthConfig config(secure_, OAuthDialect::ProviderB(), OwnSettings());
    LoginCredentials credentials(secure_);
    EXPECT_GT(LoopbackLogin(environment_, config, credentials).GetFreeLoopbackPort().value(), 0);
}

TEST(AuthorizationUrlTest, PairFollowsTheEndpointsOwnQuery) {
    std::string url = "https://host/authorize?tenant=1";
    LoopbackLogin::AddQueryParam(url, "scope", "a b&c");
    EXPECT_EQ(url, "https://host/authorize?tenant=1&scope=a%20b%26c");
}

}  // namespace
}  // namespace keyfold
