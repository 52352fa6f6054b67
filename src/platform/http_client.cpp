#include "platform/http_client.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include <openssl/x509_vfy.h>

#include "platform/product.h"
#include "platform/transfer_loop.h"
#include "platform/url.h"

namespace keyfold {
namespace {

constexpr int kMostRedirects = 8;
constexpr std::size_t kHeaderLimit = 256 << 10;

constexpr int kOk = 200;
constexpr int kMultipleChoices = 300;
constexpr int kMovedPermanently = 301;
constexpr int kTemporaryRedirect = 307;
constexpr int kPermanentRedirect = 308;

bool OnlyReads(const HttpRequest& request) {
    return request.method == "GET" || request.method == "PROPFIND";
}

/// Whether `text` is `lower`, given in lower case, in any case.
bool IsInAnyCase(std::string_view text, std::string_view lower) {
    return std::ranges::equal(text, lower, {}, [](unsigned char c) { return std::tolower(c); });
}

/// Whether the header makes the request conditional on what the address that was asked for holds.
bool IsValidator(const HttpHeader& header) {
    return IsInAnyCase(header.name, "if-none-match") || IsInAnyCase(header.name, "if-modified-since");
}

bool CarriesBody(const HttpRequest& request) {
    return !request.body.empty() || request.method == "POST" || request.method == "PUT";
}

// A 302 or 303 may lead to a page that says 200 to anything, such as a sign-in form.
bool AsksToRepeat(int status) {
    return status == kMovedPermanently || status == kTemporaryRedirect || status == kPermanentRedirect;
}

/// The value of a header line, trimmed, if the line is one of `name`, given in lower case with its colon.
std::optional<std::string_view> ValueOf(std::string_view line, std::string_view name) {
    if (line.size() <= name.size() || !IsInAnyCase(line.substr(0, name.size()), name))
        return std::nullopt;
    line.remove_prefix(name.size());
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    line.remove_suffix(line.size() - std::min(line.find_last_not_of(" \t\r\n") + 1, line.size()));
    return line;
}

/// The length that a header line announces, if it is one of `Content-Length`.
std::optional<std::size_t> AnnouncedLength(std::string_view line) {
    const std::optional<std::string_view> value = ValueOf(line, "content-length:");
    std::size_t length = 0;
    if (!value || std::from_chars(value->data(), value->data() + value->size(), length).ec != std::errc())
        return std::nullopt;
    return length;
}

bool HasControlCharacter(std::string_view text) {
    return std::ranges::any_of(text, [](unsigned char character) { return character < ' '; });
}

/// Why the request must not be sent, or an empty text.
std::string FindObjection(const HttpRequest& request) {
    const std::optional<Url::Origin> origin = Url::OriginOf(request.url);
    if (!origin)
        return "The address is not valid";
    if (origin->scheme != "https")
        return "The address does not use https";
    for (const auto& [name, value] : request.headers) {
        if (HasControlCharacter(name) || HasControlCharacter(value))
            return "A header holds a control character";
    }
    return {};
}

std::vector<std::string> HeaderLines(const HttpRequest& request) {
    // A name without a value keeps libcurl from adding a header of its own.
    std::vector<std::string> lines = {"Expect:", "Content-Type:"};
    for (const auto& [name, value] : request.headers) {
        lines.push_back(name);
        lines.back().append(value.empty() ? ";" : ": ").append(value);
    }
    return lines;
}

/// One request and its reply, without following a redirect.
struct Exchange final : Transfer {
    explicit Exchange(HttpRequest to_send) : request(std::move(to_send)) {}

    void Prepare(CURL* handle) override {
        const std::string agent = std::string(Product::kName).append("/").append(Product::Version());
        header_lines = ToCurlList(HeaderLines(request));
        curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(handle, CURLOPT_USERAGENT, agent.c_str());
        curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, header_lines.get());
        curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_easy_setopt(handle, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
        if (CarriesBody(request)) {
            curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(handle, CURLOPT_POSTFIELDS,
                             request.body.empty() ? "" : AsText(request.body).data());
        }
    }

    void ConcludeFailure(CURL* handle, CURLcode code) override {
        // A certificate for another host fails the same check, but not for want of an authority.
        static constexpr std::array kNoTrustedAuthority{
            X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT, X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN,
            X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY, X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT,
            X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE};
        long chain_check = X509_V_OK;
        curl_easy_getinfo(handle, CURLINFO_SSL_VERIFYRESULT, &chain_check);
        untrusted_certificate =
            code == CURLE_PEER_FAILED_VERIFICATION &&
            std::ranges::find(kNoTrustedAuthority, chain_check) != kNoTrustedAuthority.end();
    }

    void Conclude(CURL* handle) override {
        const char* target = nullptr;
        curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_getinfo(handle, CURLINFO_REDIRECT_URL, &target);
        location = target != nullptr ? target : "";
    }

    static std::size_t OnHeader(char* text, std::size_t /*one*/, std::size_t size, void* context) {
        Exchange& exchange = *static_cast<Exchange*>(context);
        if (const std::string_view line(text, size); line.starts_with("HTTP/")) {
            exchange.headers_ended = false;
            exchange.etag.clear();
        } else if (line == "\r\n" || line == "\n") {
            exchange.headers_ended = true;
        } else if (std::optional<std::string_view> etag = ValueOf(line, "etag:")) {
            exchange.etag = *etag;
        }
        exchange.header_size += size;
        // Refused at once, since the time that a transfer may take grows with the size that it announces.
        const std::optional<std::size_t> announced = AnnouncedLength({text, size});
        exchange.too_long =
            exchange.header_size > kHeaderLimit || (announced && *announced > exchange.request.reply_limit);
        return exchange.too_long ? CURL_WRITEFUNC_ERROR : size;
    }

    static std::size_t OnBody(char* piece, std::size_t /*one*/, std::size_t size, void* context) {
        Exchange& exchange = *static_cast<Exchange*>(context);
        exchange.too_long = exchange.body.size() + size > exchange.request.reply_limit;
        if (exchange.too_long)
            return CURL_WRITEFUNC_ERROR;
        Append(exchange.body, AsBytes({piece, size}));
        return size;
    }

    HttpRequest request;
    CurlList header_lines;
    long status = 0;
    std::string location;
    Bytes body;
    std::string etag;
    std::size_t header_size = 0;
    bool headers_ended = false;
    bool too_long = false;
    bool untrusted_certificate = false;
};

}  // namespace

HttpClient::HttpClient(Scheduler& scheduler, std::filesystem::path ca_file)
    : loop_(std::make_unique<TransferLoop>(scheduler, std::move(ca_file))) {}

HttpClient::~HttpClient() = default;

Task<HttpResponse> HttpClient::Send(HttpRequest request) {
    HttpResponse response{.redacted_url = Url::Redact(request.url)};
    const auto fail = [&response](std::string reason) {
        response.error = std::move(reason);
        return std::move(response);
    };

    for (int redirects = 0; redirects <= kMostRedirects; ++redirects) {
        if (const std::string objection = FindObjection(request); !objection.empty())
            co_return fail(redirects == 0 ? objection : "Redirect refused: " + objection);

        const auto exchange = std::make_shared<Exchange>(std::move(request));
        const std::string failure =
            co_await loop_->Run(exchange->request.url, exchange->request.timeout, exchange);
        if (!failure.empty()) {
            response.untrusted_certificate = exchange->untrusted_certificate;
            co_return fail(exchange->too_long ? "The reply is too long" : failure);
        }
        // libcurl takes a reply that breaks off within its headers for one with an empty body.
        if (!exchange->headers_ended)
            co_return fail("The reply was cut short");

        const int status = static_cast<int>(exchange->status);
        if (exchange->location.empty()) {
            response.status = status;
            response.body = std::move(exchange->body);
            response.etag = std::move(exchange->etag);
            if (status < kOk || status >= kMultipleChoices)
                co_return fail("HTTP status " + std::to_string(status));
            co_return response;
        }

        request = std::move(exchange->request);
        const bool leaves_origin = Url::OriginOf(exchange->location) != Url::OriginOf(request.url);
        if (!OnlyReads(request) && (leaves_origin || !AsksToRepeat(status)))
            co_return fail("Redirect refused: HTTP status " + std::to_string(status));
        if (leaves_origin) {
            request.headers.clear();
            response.from_other_origin = true;
        }
        std::erase_if(request.headers, IsValidator);
        request.url = exchange->location;
        response.redirected = true;
    }
    co_return fail("Too many redirects");
}

}  // namespace keyfold
