#include <thread>

#include <gmock/gmock.h>

#include "platform/virtual_scheduler.h"
#include "sync/cloud/auth/android_login.h"
#include "sync/cloud/auth/plugin_message_login.h"
#include "tests/sealing/test_tables.h"

namespace keyfold {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class LoginRouteTest : public testing::Test {
protected:
    [[nodiscard]] std::vector<std::string> Stored() const {
        return {credentials_.GetCode(), credentials_.GetVerifier(), credentials_.GetRedirect()};
    }

    void ExpectTimeOut(const Task<AsyncResult<bool>>& run) {
        scheduler_.Advance(3min - 1ms);
        EXPECT_FALSE(run.IsDone());
        scheduler_.Advance(1ms);
        EXPECT_THAT(scheduler_.Await(run).ErrorMessage(), HasSubstr("in time"));
    }

    VirtualClock clock_;
    VirtualScheduler scheduler_{clock_};
    TestSealedBlob blob_;
    SecureConfig secure_{blob_};
    LoginCredentials credentials_{secure_};
};

class PluginMessageLoginTest : public LoginRouteTest {
protected:
    bool Send(const std::string& text) { return router_.Send("KeyfoldSignInB", text); }

    MessageRouter router_;
    PluginMessageLogin login_{scheduler_, router_, OAuthDialect::ProviderB(), credentials_};
};

TEST_F(PluginMessageLoginTest, OnlyThreeWordsSignInAndAnyMessageEndsTheRun) {
    const auto outcome_of = [&](const std::string& text) {
        const auto run = login_.RunAsync();
        EXPECT_TRUE(Send(text));
        EXPECT_FALSE(Send("a second message"));
        return scheduler_.Await(run);
    };
    EXPECT_TRUE(outcome_of("  code   verifier app:/back \n").Succeeded());

    EXPECT_THAT(outcome_of("  ERROR user declined").ErrorMessage(),
                testing::EndsWith(":   ERROR user declined"));
    EXPECT_THAT(outcome_of("").ErrorMessage(), HasSubstr("refused"));
    for (const char* text : {"SECRET two", "SECRET two three four", " "})
        EXPECT_THAT(outcome_of(text).ErrorMessage(),
                    AllOf(HasSubstr("Unexpected"), Not(HasSubstr("SECRET"))));
    EXPECT_THAT(Stored(), ElementsAre("code", "verifier", "app:/back"));
}

TEST_F(PluginMessageLoginTest, RunEndsWhenItIsReplacedOrClosedOrItsTimeIsUp) {
    const auto replaced = login_.RunAsync();
    scheduler_.Advance(1min);
    const auto run = login_.RunAsync();
    EXPECT_FALSE(scheduler_.Await(replaced).IsCompleted());
    EXPECT_FALSE(router_.Send("KeyfoldSignInA", "another provider's message"));
    ExpectTimeOut(run);
    EXPECT_FALSE(Send("far too late"));

    const auto closed = login_.RunAsync();
    login_.Close();
    EXPECT_FALSE(scheduler_.Await(closed).IsCompleted());
}

TEST(MessageReceiverTest, RemovedHandlerHearsNoMore) {
    MessageRouter router;
    MessageReceiver receiver(router, "name");
    std::string heard;
    const auto first = receiver.AddMessageHandler([&](const std::string& text) { heard += "1" + text; });
    receiver.AddMessageHandler([&](const std::string& text) { heard += "2" + text; });
    router.Send("name", "a");
    receiver.RemoveMessageHandler(first);
    router.Send("name", "b");
    EXPECT_EQ(heard, "1a2a2b");
}

/// Every object is a text that says how it was made.
class RecordingBridge final : public JavaBridge {
public:
    static JavaReference Object(std::string text) {
        struct Text final : JavaObject {
            explicit Text(std::string value) : text(std::move(value)) {}
            [[nodiscard]] std::string ToString() const override { return text; }
            std::string text;
        };
        return std::make_shared<Text>(std::move(text));
    }

    std::string ApplicationIdentifier() override { return "app.id"; }
    JavaReference FindClass(std::string_view name) override { return NewString(name); }
    JavaReference GetStatic(const JavaReference&, std::string_view field) override {
        return NewString(field);
    }
    JavaReference NewString(std::string_view text) override { return Object(std::string(text)); }

    JavaReference NewObject(std::string_view type, const JavaArguments& arguments) override {
        Call(Object("new"), type, arguments);
        return Object("request");
    }

    JavaReference NewProxy(std::string_view, ProxyHandler handler) override {
        proxy = std::move(handler);
        return Object("proxy");
    }

    void Call(const JavaReference& target, std::string_view method, const JavaArguments& arguments) override {
        std::string& call = calls.emplace_back(target->ToString().append(" ").append(method));
        for (const auto& argument : arguments)
            call.append(" ").append(std::get<JavaReference>(argument)->ToString());
    }

    std::vector<std::string> calls;
    ProxyHandler proxy;
};

class AndroidLoginTest : public LoginRouteTest {
protected:
    void CallBackFromJavaThread(bool failed, JavaReference error, const std::string& code) const {
        std::jthread(bridge_.proxy,
                     JavaArguments{failed, std::move(error), RecordingBridge::Object("verifier"),
                                   RecordingBridge::Object("app.id:/back"), RecordingBridge::Object(code)});
    }

    RecordingBridge bridge_;
    OAuthConfig config_{secure_,
                        OAuthDialect::ProviderB(),
                        {.authorize_url = "https://b/authorize",
                         .token_url = "https://b/token",
                         .scope = "files",
                         .protected_client_id = secure_.Protect("client")}};
    std::optional<AndroidLogin> login_{std::in_place, scheduler_, bridge_, config_, credentials_};
};

TEST_F(AndroidLoginTest, JavaSideIsStartedAndOnlyItsSuccessIsStored) {
    const auto run = login_->RunAsync();
    EXPECT_THAT(
        bridge_.calls,
        ElementsAre("keyfold.SignInActivity setCallback proxy",
                    "new android.content.Intent currentActivity keyfold.SignInActivity",
                    "request putExtra authorization_endpoint https://b/authorize?token_access_type=offline",
                    "request putExtra token_endpoint https://b/token", "request putExtra client_id client",
                    "request putExtra redirect_uri app.id:/oauth2redirect", "request putExtra scope files",
                    "currentActivity startActivity request"));
    CallBackFromJavaThread(false, nullptr, "code");
    EXPECT_TRUE(scheduler_.Await(run).Succeeded());

    const auto refused = login_->RunAsync();
    CallBackFromJavaThread(true, RecordingBridge::Object("declined"), "SECRET");
    EXPECT_EQ(scheduler_.Await(refused).ErrorMessage(), "The sign-in was refused: declined");

    const auto garbled = login_->RunAsync();
    bridge_.proxy({false});
    EXPECT_TRUE(scheduler_.Await(garbled).IsFailed());

    const auto without_code = login_->RunAsync();
    CallBackFromJavaThread(false, nullptr, "");
    EXPECT_EQ(scheduler_.Await(without_code).ErrorMessage(), "The sign-in brought no code");
    EXPECT_THAT(Stored(), ElementsAre("code", "verifier", "app.id:/back"));
}

TEST_F(AndroidLoginTest, CallbackThatComesTooLateIsIgnored) {
    ExpectTimeOut(login_->RunAsync());
    CallBackFromJavaThread(false, nullptr, "after the time-out");

    const auto run = login_->RunAsync();
    CallBackFromJavaThread(false, nullptr, "posted before the end");
    login_.reset();
    CallBackFromJavaThread(false, nullptr, "after the end");
    EXPECT_TRUE(scheduler_.Await(run).IsFailed());
    EXPECT_EQ(credentials_.GetCode(), "");
}

TEST_F(AndroidLoginTest, DesktopReportsThatTheBridgeIsUnavailable) {
    const std::unique_ptr<JavaBridge> desktop = MakeDesktopJavaBridge();
    AndroidLogin login(scheduler_, *desktop, config_, credentials_);
    EXPECT_THAT([&] { scheduler_.Await(login.RunAsync()); },
                testing::ThrowsMessage<JavaError>(HasSubstr("unavailable")));
}

}  // namespace
}  // namespace keyfold
