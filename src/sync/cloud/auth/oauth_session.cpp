#include "sync/cloud/auth/oauth_session.h"

#include "sync/http_result.h"

namespace keyfold {
namespace {

constexpr std::size_t kTokenReplyLimit = 1 << 20;

}  // namespace

OAuthSession::OAuthSession(HttpClient& http, const SecureConfig& secure, const OAuthConfig& config,
                           const LoginCredentials& credentials, TokensChanged on_changed)
    : http_(http),
      secure_(secure),
      config_(config),
      credentials_(credentials),
      on_changed_(std::move(on_changed)) {}

Task<AsyncResult<bool>> OAuthSession::ExchangeCodeAsync() {
    const OAuthDialect& dialect = config_.Dialect();
    HttpRequest request =
        BuildRequest(dialect.exchange_form, "authorization_code", HttpRequest::kLongTimeout);
    if (dialect.asks_for_json)
        request.headers.push_back({"Accept", MediaType::kJson});

    const AsyncResult<TokenResponse> reply = co_await RequestTokens(std::move(request));
    if (!reply.Succeeded())
        co_return reply.Error();
    DisownRequests();
    tokens_.emplace(secure_).CopyFromResponse(reply.Value());
    ReportTokens();
    co_return true;
}

Task<AsyncResult<bool>> OAuthSession::RefreshAsync() {
    return refresh_.Join([this] { return RunRefresh(); });
}

bool OAuthSession::IsRefusal(const AsyncResult<bool>& refresh) {
    const std::int64_t status = refresh.ResponseCode();
    return status == HttpStatus::kBadRequest || status == HttpStatus::kUnauthorized ||
           status == HttpStatus::kForbidden;
}

void OAuthSession::SetTokens(std::string access, std::string refresh) {
    // Handed the token that it is spending, a refresh must go on: its reply may hold the only successor.
    if (secure_.Unprotect(refresh) != GetRefreshToken())
        DisownRequests();
    tokens_.emplace(secure_, TokenPair{std::move(access), std::move(refresh)});
}

void OAuthSession::SetAccessToken(std::string_view token) {
    if (tokens_)
        tokens_->SetAccessToken(token);
    ReportTokens();
}

void OAuthSession::ClearTokens() {
    DisownRequests();
    if (tokens_)
        tokens_->Clear();
    ReportTokens();
}

void OAuthSession::DisownRequests() {
    ++epoch_;
    refresh_.Detach();
}

Task<AsyncResult<bool>> OAuthSession::RunRefresh() {
    if (!HasRefreshToken())
        co_return RequestError();

    const OAuthDialect& dialect = config_.Dialect();
    const AsyncResult<TokenResponse> reply = co_await RequestTokens(
        BuildRequest(dialect.refresh_form, "refresh_token", HttpRequest::kShortTimeout));
    if (!reply.Succeeded())
        co_return reply.Error();
    if (dialect.rotates_refresh_token && !reply.Value().refresh_token.empty())
        tokens_->CopyFromResponse(reply.Value());
    else
        tokens_->SetAccessToken(reply.Value().access_token);
    ReportTokens();
    co_return true;
}

HttpRequest OAuthSession::BuildRequest(const OAuthDialect::Parameters& form, std::string grant_type,
                                       Duration timeout) const {
    const std::map<std::string_view, std::string> values = {
        {"grant_type", std::move(grant_type)},
        {"client_id", config_.GetClientId()},
        {"client_secret", config_.GetClientSecret()},
        {"scope", config_.GetScope()},
        {"code", credentials_.GetCode()},
        {"code_verifier", credentials_.GetVerifier()},
        {"redirect_uri", credentials_.GetRedirect()},
        {"refresh_token", GetRefreshToken()},
    };
    return {
        .method = "POST",
        .url = config_.GetTokenUrl(),
        .headers = {{"Content-Type", OAuthConfig::GetContentType()}},
        .body = ToBytes(Url::EncodePairs(FillParameters(form, values))),
        .timeout = timeout,
        .reply_limit = kTokenReplyLimit,
    };
}

Task<AsyncResult<TokenResponse>> OAuthSession::RequestTokens(HttpRequest request) {
    const int epoch = epoch_;
    const AsyncResult<Bytes> body = ToResult(co_await http_.Send(std::move(request)));
    if (epoch != epoch_)
        co_return ApiException{"The sign-in ended before the tokens arrived"};
    if (!body.Succeeded())
        co_return body.Error();
    std::optional<TokenResponse> reply = TokenResponse::Parse(AsText(body.Value()));
    if (!reply)
        co_return ApiException{"The token endpoint's reply holds no usable access token"};
    co_return std::move(*reply);
}

void OAuthSession::ReportTokens() const {
    if (on_changed_)
        on_changed_(tokens_ ? tokens_->Stored() : TokenPair());
}

}  // namespace keyfold
