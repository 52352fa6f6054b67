/*
 * Fills in the world's configuration, and reads sent mail back from a running mail server if there
 * is one, or else from a mailbox in memory.
 */
#include "tests/app/world.h"

namespace keyfold {
namespace {

constexpr qsizetype kCodeLength = 6;

}  // namespace

// Succeeds at once and keeps messages in the order sent, on which `LatestCode` relies.
Task<MailResult> Mailbox::Send(SmtpAccount /*account*/, MailMessage message) {
    received.push_back(std::move(message));
    co_return MailResult();
}

World::World(Mail mail) {
    SmtpAccount account{.host = "localhost", .port = 1, .user_name = "nobody", .password = "unused"};
    if (mail == Mail::RealServer)
        account = mail_server.emplace(authority.Issue()).Account();
    config.mail = EncipherMailSettings({.host = account.host,
                                        .port = account.port,
                                        .user_name = account.user_name,
                                        .sender_address = "keyfold@example.org",
                                        .sender_name = "Keyfold",
                                        .password = account.password});
    config.ca_file = authority.CaFile();
}

std::size_t World::MailCount() const {
    return mail_server ? mail_server->Received().size() : mailbox.received.size();
}

QString World::LatestCode() const {
    // With no mail yet, this wraps around to the largest index and `at` throws.
    const std::size_t latest = MailCount() - 1;
    const std::string subject =
        mail_server ? mail_server->Received().at(latest).subject : mailbox.received.at(latest).subject;
    // The code must end the subject: `Code 123456` gives `123456`.
    return QString::fromStdString(subject).right(kCodeLength);
}

}  // namespace keyfold
