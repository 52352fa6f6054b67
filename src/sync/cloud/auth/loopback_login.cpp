#include "sync/cloud/auth/loopback_login.h"

#include <algorithm>

#include "platform/random.h"
#include "sync/cloud/auth/login_route.h"

namespace keyfold {
namespace {

constexpr std::size_t kSecretSize = 32;
/// The browser gets the same page, with this status, whatever its redirect brought.
constexpr int kReplyPageStatus = 200;

}  // namespace

LoopbackLogin::LoopbackLogin(const CloudEnvironment& environment, const OAuthConfig& config,
                             LoginCredentials& credentials)
    : environment_(environment),
      config_(config),
      credentials_(credentials),
      listener_(environment.scheduler) {}

Task<AsyncResult<bool>> LoopbackLogin::RunAsync() {
    const std::optional<std::string> redirect_uri = StartListener();
    if (!redirect_uri)
        co_return ApiException{"No loopback port is free for the sign-in"};
    const int stops = stops_;
    const Attempt attempt{
        .redirect_uri = *redirect_uri,
        .verifier = config_.Dialect().uses_pkce ? RandomBase64Url(kSecretSize) : "",
        .state = RandomBase64Url(kSecretSize),
    };

    const auto page = [this] {
        return "<!DOCTYPE html>" + environment_.secure.BuildReplyPageUrl() + "</html>";
    };
    const auto request = listener_.AnswerOneRequest(page, LoginRoute::kWaitLimit);
    if (!environment_.open_browser(BuildAuthorizationUrl(attempt))) {
        StopListener();
        co_return ApiException{"The browser could not be opened"};
    }

    const std::optional<LoopbackListener::Query> redirect = co_await request;
    if (stops != stops_)
        co_return LoginRoute::Cancelled();
    if (!redirect)
        co_return LoginRoute::TimedOut();
    co_return Accept(attempt, *redirect);
}

std::optional<std::string> LoopbackLogin::StartListener() {
    StopListener();
    if (!config_.Dialect().has_registered_redirects)
        return listener_.Listen(LoopbackListener::kAnyPort) ? std::optional(listener_.Origin())
                                                            : std::nullopt;
    for (const std::uint16_t port : config_.Settings().loopback_ports) {
        if (listener_.Listen(port))
            return listener_.Origin() + "/";
    }
    return std::nullopt;
}

void LoopbackLogin::StopListener() {
    ++stops_;
    listener_.Close();
}

std::optional<std::uint16_t> LoopbackLogin::GetFreeLoopbackPort() const {
    LoopbackListener probe(environment_.scheduler);
    return probe.Listen(LoopbackListener::kAnyPort) ? std::optional(probe.Port()) : std::nullopt;
}

std::string LoopbackLogin::Base64Url(ByteView bytes) {
    std::string text = ToBase64(bytes);
    std::ranges::replace(text, '+', '-');
    std::ranges::replace(text, '/', '_');
    std::erase(text, '=');
    return text;
}

std::string LoopbackLogin::RandomBase64Url(std::size_t byte_count) {
    return Base64Url(Random::Draw(byte_count));
}

void LoopbackLogin::AddQueryParam(std::string& url, std::string_view key, std::string_view value) {
    if (!url.ends_with('?'))
        url += url.find('?') == std::string::npos ? '?' : '&';
    url.append(Url::Encode(key)).append("=").append(Url::Encode(value));
}

std::string LoopbackLogin::BuildAuthorizationUrl(const Attempt& attempt) const {
    const std::map<std::string_view, std::string> values = {
        {"client_id", config_.GetClientId()},
        {"redirect_uri", attempt.redirect_uri},
        {"response_type", "code"},
        {"scope", config_.GetScope()},
        {"code_challenge", Base64Url(Sha256(AsBytes(attempt.verifier)))},
        {"code_challenge_method", "S256"},
        {"state", attempt.state},
        {"token_access_type", "offline"},
    };
    std::string url = config_.GetAuthorizeUrl();
    for (const auto& [key, value] : FillParameters(config_.Dialect().authorization_query, values))
        AddQueryParam(url, key, value);
    return url;
}

AsyncResult<bool> LoopbackLogin::Accept(const Attempt& attempt, const LoopbackListener::Query& redirect) {
    if (redirect.contains("error"))
        return WebRequestException{LoginRoute::kErrorPrefix + redirect.at("error"), kReplyPageStatus};
    // An empty code would reach the exchange as no code at all.
    if (!redirect.contains("code") || redirect.at("code").empty() || !redirect.contains("state"))
        return WebRequestException{"The redirect lacks its code or its state", kReplyPageStatus};
    if (!EqualInConstantTime(redirect.at("state"), attempt.state))
        return WebRequestException{"The redirect's state is not that of this sign-in", kReplyPageStatus};
    credentials_.Set(redirect.at("code"), attempt.verifier, attempt.redirect_uri);
    return true;
}

}  // namespace keyfold
