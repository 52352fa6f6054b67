/*
 * Takes addresses apart with libcurl's URL parser, and encodes and decodes query text with Qt.
 * OriginOf and Redact start from Parse, which gives null for text that it rejects, and read the
 * parts back through PartOf. Normalize uses QUrl instead, so text that it accepts may still be
 * refused by Parse.
 */
#include "platform/url.h"

#include <memory>

#include <QHostAddress>
#include <QUrl>
#include <curl/curl.h>

namespace keyfold::Url {
namespace {

// Addresses are taken apart by the parser that will also connect to them: two parsers can disagree on a host.
using Parsed = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

Parsed Parse(const std::string& url) {
    Parsed parsed(curl_url(), curl_url_cleanup);
    // c_str() ends at the first NUL, so an address with one inside would be judged by its front
    // part alone. The flag lets through schemes that libcurl cannot transfer.
    if (url.find('\0') != std::string::npos ||
        curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        parsed.reset();
    return parsed;
}

std::string PartOf(const Parsed& parsed, CURLUPart part, unsigned flags = 0) {
    char* text = nullptr;
    curl_url_get(parsed.get(), part, &text, flags);
    // libcurl allocates the text; the owner frees it after the return value is copied. A part that
    // is absent leaves the pointer null and reads as empty.
    const std::unique_ptr<char, decltype(&curl_free)> owner(text, curl_free);
    return text != nullptr ? text : "";
}

std::string Decode(QByteArray text) {
    // The plus signs go first, so that an encoded one survives: "a+b%2Bc" becomes "a b%2Bc" and
    // then "a b+c".
    return QByteArray::fromPercentEncoding(text.replace('+', ' ')).toStdString();
}

}  // namespace

std::string Encode(std::string_view text) {
    return QByteArrayView(text).toByteArray().toPercentEncoding().toStdString();
}

std::string EncodePairs(const Pairs& pairs) {
    std::string text;
    for (const auto& [key, value] : pairs)
        text += (text.empty() ? "" : "&") + Encode(key) + '=' + Encode(value);
    return text;
}

Pairs DecodePairs(std::string_view text) {
    Pairs pairs;
    for (const QByteArray& pair : QByteArrayView(text).toByteArray().split('&')) {
        // Only the first '=' divides: "a=b=c" gives the key "a" and the value "b=c". A piece
        // without one becomes a key with an empty value, and empty pieces, as in "a=1&&b=2", are
        // dropped.
        if (const qsizetype equals = pair.indexOf('='); equals >= 0)
            pairs.emplace_back(Decode(pair.first(equals)), Decode(pair.sliced(equals + 1)));
        else if (!pair.isEmpty())
            pairs.emplace_back(Decode(pair), "");
    }
    return pairs;
}

std::string Normalize(std::string_view typed) {
    const QUrl url(QString::fromUtf8(QByteArrayView(typed)));
    return url.isValid() ? url.toEncoded().toStdString() : "";
}

std::optional<Origin> OriginOf(const std::string& url) {
    const Parsed parsed = Parse(url);
    if (!parsed)
        return std::nullopt;
    // Origins are compared as plain text, so both the host's case and the port are made uniform:
    // an HTTPS address without a port equals the same one with 443 written out.
    return Origin{.scheme = PartOf(parsed, CURLUPART_SCHEME),
                  .host = QByteArray::fromStdString(PartOf(parsed, CURLUPART_HOST)).toLower().toStdString(),
                  .port = PartOf(parsed, CURLUPART_PORT, CURLU_DEFAULT_PORT)};
}

bool IsLoopback(const Origin& origin) {
    // libcurl keeps the brackets of an IPv6 host, which QHostAddress does not parse. A host name
    // gives a null address there, which is not loopback.
    return origin.host == "localhost" || origin.host == "[::1]" ||
           QHostAddress(QString::fromStdString(origin.host)).isLoopback();
}

std::string Redact(const std::string& url) {
    const Parsed parsed = Parse(url);
    if (!parsed)
        return "(invalid address)";
    for (const CURLUPart part : {CURLUPART_USER, CURLUPART_PASSWORD, CURLUPART_QUERY, CURLUPART_FRAGMENT})
        curl_url_set(parsed.get(), part, nullptr, 0);
    return PartOf(parsed, CURLUPART_URL);
}

}  // namespace keyfold::Url
