/*
 * Runs a Python SMTP server as a child process and reads back the mails that it stored. The
 * constructor starts the server, whose inbox is the folder of `process_`. `Received` parses the
 * numbered JSON files there anew on each call. Identity, port and folder belong to this object and
 * not to one run, so `Start` can follow a stop.
 */
#include "tests/support/mail_peer.h"

#include <sys/stat.h>

#include "platform/json.h"
#include "tests/support/fixtures.h"

namespace keyfold {
namespace {

constexpr const char* kUser = "postmaster";
// A letter beyond ASCII, a space, a colon, an at sign and a slash, which a client must all carry
// through its encoding unharmed.
constexpr const char* kPassword = "pässword: of the@mail/server";

ReceivedMail ReadMail(const std::filesystem::path& file) {
    const Json::Document json = Json::Parse(ReadText(file)).value();
    ReceivedMail mail{.sender_address = json["senderAddress"].GetString(),
                      .sender_name = json["senderName"].GetString(),
                      .subject = json["headers"]["Subject"].GetString(),
                      .body = json["body"].GetString()};
    for (const Json::Value& recipient : json["recipients"].GetArray())
        mail.recipients.emplace_back(recipient.GetString());
    for (const Json::Value& defect : json["defects"].GetArray())
        mail.defects.emplace_back(defect.GetString());
    // The map keeps one value per name: of a repeated header the last one stays.
    for (const auto& [name, value] : json["headers"].GetObject())
        mail.headers[name.GetString()] = value.GetString();
    // Hexadecimal, since a JSON string cannot hold arbitrary bytes: "00ff" becomes two bytes.
    for (const auto& [name, content] : json["attachments"].GetObject())
        mail.attachments[name.GetString()] = QByteArray::fromHex(content.GetString()).toStdString();
    return mail;
}

}  // namespace

MailPeer::MailPeer(ServerIdentity identity, Tls tls) : identity_(std::move(identity)), tls_(tls) {
    Start();
}

void MailPeer::Start() {
    std::vector<std::string> arguments = {std::string("MAIL_SERVER_PASSWORD=") + kPassword,
                                          PeerProcess::kPython,
                                          SourcePath("scripts/lib/mail_server.py"),
                                          "--port=" + std::to_string(process_.Port()),
                                          "--certificate=" + identity_.certificate.string(),
                                          "--key=" + identity_.key.string(),
                                          std::string("--user=") + kUser,
                                          "--inbox=."};
    if (tls_ == Tls::Implicit)
        arguments.emplace_back("--implicit-tls");
    // `env` takes the leading assignment into the environment and then replaces itself with the
    // interpreter, so the process id is the server's own.
    process_.Start("env", arguments);
}

SmtpAccount MailPeer::Account() const {
    return {.host = "127.0.0.1", .port = process_.Port(), .user_name = kUser, .password = kPassword};
}

std::vector<ReceivedMail> MailPeer::Received() const {
    std::vector<ReceivedMail> mails;
    // The count so far names the next file: with `0.json` and `1.json` there, the search ends at
    // `2.json`. A gap would end it too.
    const auto next_file = [&] { return process_.Folder() / (std::to_string(mails.size()) + ".json"); };
    while (exists(next_file()))
        mails.push_back(ReadMail(next_file()));
    return mails;
}

void MailPeer::FreezeAtNextMail() {
    // The server writes each mail to this file first, and nobody reads the pipe.
    ::mkfifo((process_.Folder() / "draft").c_str(), S_IRUSR | S_IWUSR);
}

}  // namespace keyfold
