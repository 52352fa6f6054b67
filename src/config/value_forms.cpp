#include "config/value_forms.h"

#include <cstdint>
#include <limits>

#include <QRegularExpression>
#include <QUrl>

#include "platform/mail_message.h"

namespace keyfold::ValueForms {
namespace {

bool Matches(std::string_view text, const char* pattern) {
    const QString decoded = QString::fromUtf8(text);
    return decoded.toStdString() == text &&
           QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(decoded).hasMatch();
}

bool NamesAServer(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() && url.port() != 0;
}

}  // namespace

bool IsLine(std::string_view text) {
    return Matches(text, R"(\P{Cc}+)");
}

bool IsHttpsUrl(std::string_view text) {
    return Matches(text, R"((?i)https://[^\s#]+)") && NamesAServer(QString::fromUtf8(text));
}

bool IsHeaderName(std::string_view text) {
    return Matches(text, R"([-!#$%&'*+.^_`|~0-9A-Za-z]+)");
}

bool IsHost(std::string_view text) {
    return IsServer(text) && !Matches(text, R"(.*:\d+)");
}

bool IsServer(std::string_view text) {
    return Matches(text, R"(([^\s/?#@:]+|\[.+\])(:\d+)?)") && NamesAServer("//" + QString::fromUtf8(text));
}

bool IsSenderAddress(std::string_view text) {
    return IsLine(text) && IsMailAddress(text);
}

bool IsPort(int number) {
    return number > 0 && number <= std::numeric_limits<std::uint16_t>::max();
}

}  // namespace keyfold::ValueForms
