/*
 * Builds the text of a mail and checks addresses. FormatMail joins the header lines with either a
 * single text part or a multipart body. Names and subjects go in as they are when they are short,
 * printable ASCII without special characters, and otherwise as encoded words, while bodies and
 * attachments are always base64. Addresses go in unescaped, so they must have passed
 * IsMailAddress, which refuses line breaks.
 */
#include "platform/mail_message.h"

#include <algorithm>

#include <QDateTime>
#include <QUrl>

#include "platform/random.h"
#include "platform/url.h"

namespace keyfold {
namespace {

constexpr std::size_t kLongestAddress = 254;
// 57 bytes become 57 / 3 * 4 = 76 base64 characters, and no line but the last can need padding.
constexpr std::size_t kBytesPerLine = 57;
/// With its wrapping and the header's name, such a word stays within 76 columns.
constexpr std::size_t kBytesPerWord = 39;
constexpr std::size_t kLongestPlainText = 64;

bool IsControl(unsigned char character) {
    return character < ' ' || character == '\x7f';
}

bool ContinuesCharacter(unsigned char byte) {
    return (byte & 0xc0) == 0x80;
}

bool CanStayPlain(std::string_view text) {
    // Quotes and backslashes would break the quoted name, and an equals sign could begin an
    // encoded word.
    return text.size() <= kLongestPlainText && text.find_first_of("\"\\=") == std::string_view::npos &&
           std::ranges::all_of(text,
                               [](unsigned char character) { return character >= ' ' && character <= '~'; });
}

/// The encoded words of RFC 2047, one on each line, and each with whole characters.
std::string EncodeWords(std::string text) {
    std::ranges::replace_if(text, IsControl, ' ');
    std::string words;
    for (std::string_view rest = text; !rest.empty();) {
        std::size_t size = std::min(rest.size(), kBytesPerWord);
        // Steps back to the start of a character: when a two-byte one begins at byte 38, rest[39]
        // continues it, and the word ends after 38 bytes. The lower bound of 1 guarantees progress
        // on malformed text.
        while (size > 1 && size < rest.size() && ContinuesCharacter(rest[size]))
            --size;
        words.append(words.empty() ? "" : "\r\n ").append("=?UTF-8?B?");
        words.append(ToBase64(AsBytes(rest.substr(0, size)))).append("?=");
        rest.remove_prefix(size);
    }
    return words;
}

std::string Header(std::string_view name, std::string_view value) {
    return std::string(name).append(": ").append(value).append("\r\n");
}

std::string Part(std::string_view type, ByteView content) {
    std::string part = Header("Content-Type", type) + Header("Content-Transfer-Encoding", "base64") + "\r\n";
    for (std::size_t start = 0; start < content.size(); start += kBytesPerLine)
        part += ToBase64(content.subspan(start, std::min(kBytesPerLine, content.size() - start))) + "\r\n";
    return part;
}

std::string TextPart(const std::string& text) {
    // Reducing to bare line feeds first keeps an existing CRLF from becoming CR CR LF.
    const QByteArray canonical = QByteArray::fromStdString(text).replace("\r\n", "\n").replace("\n", "\r\n");
    return Part("text/plain; charset=UTF-8", AsBytes(canonical.toStdString()));
}

std::string Multipart(const std::string& text, const MailAttachment& attachment) {
    const std::string boundary = Random::Guid();
    // Base64 has no hyphen, so no line of a part's content can look like the delimiter.
    const std::string delimiter = "--" + boundary;
    return Header("Content-Type", "multipart/mixed;\r\n boundary=" + boundary) + "\r\n" + delimiter + "\r\n" +
           TextPart(text) + delimiter + "\r\n" +
           Header("Content-Disposition",
                  "attachment;\r\n filename*=UTF-8''" + Url::Encode(attachment.file_name)) +
           Part("application/octet-stream", attachment.content) + delimiter + "--\r\n";
}

std::string FormatDate(WallTime date) {
    const auto seconds = std::chrono::floor<std::chrono::seconds>(date.time_since_epoch());
    return QDateTime::fromSecsSinceEpoch(seconds.count()).toUTC().toString(Qt::RFC2822Date).toStdString();
}

std::string NewMessageId(const std::string& sender) {
    const QString domain = QString::fromStdString(sender.substr(sender.find('@') + 1));
    return '<' + Random::Guid() + '@' + QUrl::toAce(domain).toStdString() + '>';
}

}  // namespace

bool IsMailAddress(std::string_view text) {
    return text.size() <= kLongestAddress && std::ranges::count(text, '@') == 1 && !text.starts_with('@') &&
           !text.ends_with('@') && text.find_first_of(" \"(),:;<>[\\]") == std::string_view::npos &&
           std::ranges::none_of(text, IsControl);
}

std::string FormatMail(const MailMessage& message, WallTime date) {
    const std::string& name = message.sender_name;
    const std::string& subject = message.subject;
    // Encoded words may not stand inside quotes. The line break after them makes the address a
    // folded continuation line, which starts with the space added below.
    const std::string shown_name = CanStayPlain(name) ? '"' + name + '"' : EncodeWords(name) + "\r\n";
    // The content headers come last, because the blank line after them also ends the mail's own
    // header.
    return Header("Date", FormatDate(date)) +
           Header("From", shown_name + " <" + message.sender_address + '>') +
           Header("To", message.recipient) +
           Header("Subject", CanStayPlain(subject) ? subject : EncodeWords(subject)) +
           Header("Message-ID", NewMessageId(message.sender_address)) + Header("MIME-Version", "1.0") +
           (message.attachment ? Multipart(message.body, *message.attachment) : TextPart(message.body));
}

}  // namespace keyfold
