#pragma once

#include <filesystem>

#include "platform/bytes.h"
#include "platform/scheduler.h"

namespace keyfold {

class TransferLoop;

namespace HttpStatus {
inline constexpr int kNotModified = 304;
inline constexpr int kBadRequest = 400;
inline constexpr int kUnauthorized = 401;
inline constexpr int kForbidden = 403;
inline constexpr int kNotFound = 404;
inline constexpr int kMethodNotAllowed = 405;
inline constexpr int kConflict = 409;
}  // namespace HttpStatus

namespace MediaType {
inline constexpr const char* kJson = "application/json";
inline constexpr const char* kOctetStream = "application/octet-stream";
}  // namespace MediaType

struct HttpHeader {
    std::string name;
    std::string value;
};

struct HttpRequest {
    static constexpr Duration kShortTimeout = 5s;
    static constexpr Duration kLongTimeout = 10s;
    static constexpr std::size_t kDefaultReplyLimit = 256 << 20;

    std::string method = "GET";
    std::string url;
    /// No `Content-Type` is sent unless it is here.
    std::vector<HttpHeader> headers;
    Bytes body;
    /// Bounds connecting and each silence. The whole exchange may take this and one second more for each
    /// 64 KiB of the body and of the reply, by its announced length where it has one. It runs on the
    /// scheduler's clock.
    Duration timeout = kLongTimeout;
    /// A longer reply is a failure, and so is a reply that announces a greater length.
    std::size_t reply_limit = kDefaultReplyLimit;
};

struct HttpResponse {
    /// 0 unless a whole reply arrived.
    int status = 0;
    Bytes body;
    /// Why the request failed; empty after a whole reply with a 2xx status. It holds no credentials.
    std::string error;
    /// The address that was asked for, without its credentials and its query.
    std::string redacted_url;
    /// A redirect led to another server, so `status` is not the word of the one that was asked.
    bool from_other_origin = false;
    /// A redirect was followed, so `status` speaks of another address than the one that was asked for.
    bool redirected = false;
    /// The reply's `ETag`, as it came, or empty.
    std::string etag;
    /// The server's certificate leads to no trusted authority, so only trusting one more would let it in.
    bool untrusted_certificate = false;
};

/// The one success test of every request.
[[nodiscard]] inline bool IsRequestOk(const HttpResponse& response) {
    return response.error.empty();
}

/// Sends requests over https, and over nothing else, without blocking the main thread. Certificates are
/// always validated, connections are reused, and loopback is never reached through a proxy.
///
/// A request that only reads follows redirects, and loses its headers when one leads to another origin, and
/// its validators at any: what it knows of the address that was asked for is no matter at another. Any
/// other request is repeated whole after a 301, 307 or 308 within its origin, and fails on other redirects.
class HttpClient {
public:
    /// `ca_file`, unless empty, holds one more trusted authority beside those of the system.
    explicit HttpClient(Scheduler& scheduler, std::filesystem::path ca_file = {});
    /// Drops the requests under way at once.
    ~HttpClient();

    /// Always ends, and never throws. A header with a control character fails the request unsent.
    [[nodiscard]] Task<HttpResponse> Send(HttpRequest request);

private:
    std::unique_ptr<TransferLoop> loop_;
};

}  // namespace keyfold
