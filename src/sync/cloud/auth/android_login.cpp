#include "sync/cloud/auth/android_login.h"

#include "sync/cloud/auth/login_route.h"

namespace keyfold {
namespace {

constexpr std::string_view kHostClass = "keyfold.Host";
constexpr std::string_view kActivityField = "currentActivity";
constexpr std::string_view kCallbackInterface = "keyfold.SignInCallback";
constexpr std::string_view kSignInClass = "keyfold.SignInActivity";
constexpr std::string_view kRegisterMethod = "setCallback";
constexpr std::string_view kRequestClass = "android.content.Intent";
constexpr std::string_view kPutMethod = "putExtra";
constexpr std::string_view kStartMethod = "startActivity";

}  // namespace

struct AndroidLogin::Run {
    explicit Run(Scheduler& scheduler) : result(scheduler) {}

    Promise<AsyncResult<bool>> result;
    Timer deadline;
    std::shared_ptr<AndroidLoginProxy> proxy = std::make_shared<AndroidLoginProxy>();
    AndroidLoginProxy::HandlerId handler = 0;
};

AndroidLogin::AndroidLogin(Scheduler& scheduler, JavaBridge& bridge, const OAuthConfig& config,
                           LoginCredentials& credentials)
    : scheduler_(scheduler), bridge_(bridge), config_(config), credentials_(credentials) {}

AndroidLogin::~AndroidLogin() {
    ClearReferences();
}

Task<AsyncResult<bool>> AndroidLogin::RunAsync() {
    ClearReferences();
    run_ = std::make_shared<Run>(scheduler_);
    run_->deadline = scheduler_.CallAfter(LoginRoute::kWaitLimit, [this] { Finish(LoginRoute::TimedOut()); });
    run_->handler = run_->proxy->AddResultHandler(
        [this, run = std::weak_ptr(run_)](const AndroidLoginResult& result) { PostResult(run, result); });
    try {
        StartOnJavaSide(run_->proxy);
    } catch (const JavaError&) {
        ClearReferences();
        throw;
    }
    co_return co_await run_->result.GetTask();
}

void AndroidLogin::ClearReferences() {
    Finish(LoginRoute::Cancelled());
}

void AndroidLogin::StartOnJavaSide(const std::shared_ptr<AndroidLoginProxy>& proxy) {
    const Url::Pairs extras = {
        {"authorization_endpoint", config_.GetAndroidAuthorizeUrl()},
        {"token_endpoint", config_.GetTokenUrl()},
        {"client_id", config_.GetClientId()},
        {"redirect_uri", bridge_.ApplicationIdentifier().append(config_.Dialect().android_redirect_suffix)},
        {"scope", config_.GetAndroidScope()},
    };
    const JavaReference callback = bridge_.NewProxy(
        kCallbackInterface, [proxy](const JavaArguments& arguments) { proxy->Invoke(arguments); });
    const JavaReference activity = bridge_.GetStatic(bridge_.FindClass(kHostClass), kActivityField);
    const JavaReference sign_in = bridge_.FindClass(kSignInClass);
    bridge_.Call(sign_in, kRegisterMethod, {callback});

    const JavaReference request = bridge_.NewObject(kRequestClass, {activity, sign_in});
    for (const auto& [key, value] : extras)
        bridge_.Call(request, kPutMethod, {ToJavaString(key), ToJavaString(value)});
    bridge_.Call(activity, kStartMethod, {request});
}

void AndroidLogin::PostResult(std::weak_ptr<Run> run, AndroidLoginResult result) {
    scheduler_.Post([this, run = std::move(run), result = std::move(result)] {
        if (!run.expired())
            OnResult(result);
    });
}

void AndroidLogin::OnResult(const AndroidLoginResult& result) {
    if (result.failed) {
        Finish(ApiException{LoginRoute::kErrorPrefix + result.error});
        return;
    }
    // An empty code would reach the exchange as no code at all.
    if (result.code.empty()) {
        Finish(ApiException{"The sign-in brought no code"});
        return;
    }
    credentials_.Set(result.code, result.verifier, result.redirect_uri);
    Finish(true);
}

void AndroidLogin::Finish(AsyncResult<bool> result) {
    if (const std::shared_ptr<Run> run = std::exchange(run_, nullptr)) {
        run->proxy->RemoveResultHandler(run->handler);
        run->result.Resolve(std::move(result));
    }
}

}  // namespace keyfold
