#pragma once

#include <map>

#include "platform/smtp_client.h"
#include "tests/support/peer_process.h"
#include "tests/support/test_authority.h"

namespace keyfold {

/// A mail as Python's `email` package read it.
struct ReceivedMail {
    /// Those of the envelope.
    std::vector<std::string> recipients;
    std::string sender_address;
    std::string sender_name;
    std::string subject;
    /// Its lines end in a bare line feed.
    std::string body;
    /// Decoded, by name.
    std::map<std::string, std::string> headers;
    /// The content, by file name.
    std::map<std::string, std::string> attachments;
    /// Whatever the parser found wrong.
    std::vector<std::string> defects;
};

/// A real SMTP server that insists on TLS and a password, and keeps the mail it accepts.
class MailPeer {
public:
    enum class Tls { AfterStartTls, Implicit };

    /// Running.
    explicit MailPeer(ServerIdentity identity, Tls tls = Tls::AfterStartTls);

    /// The account and the received mails stay the same across a stop.
    void Stop() { process_.Stop(); }
    void Start();

    [[nodiscard]] SmtpAccount Account() const;

    /// Oldest first. A mail is here before its sender hears that it was accepted.
    [[nodiscard]] std::vector<ReceivedMail> Received() const;

    /// The server will take in the whole next mail, and then never say a word again.
    void FreezeAtNextMail();
    /// What the server has printed, as it does for every mail, also for the one at which it freezes.
    [[nodiscard]] std::string Output() const { return process_.Output(); }

private:
    ServerIdentity identity_;
    Tls tls_;
    PeerProcess process_;
};

}  // namespace keyfold
