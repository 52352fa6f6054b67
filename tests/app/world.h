#pragma once

#include <QString>

#include "config/config_file.h"
#include "platform/virtual_scheduler.h"
#include "tests/support/mail_peer.h"

namespace keyfold {

/// A mail transport that takes no time, and keeps what it is given.
class Mailbox final : public MailTransport {
public:
    Task<MailResult> Send(SmtpAccount account, MailMessage message) override;

    std::vector<MailMessage> received;
};

/// What the devices of one test share. It outlives them.
class World {
public:
    static constexpr const char* kAccount = "owner@example.org";
    static constexpr const char* kAppPassword = "Fold-7-paper-cranes!";

    enum class Mail { InMemory, RealServer };

    explicit World(Mail mail = Mail::InMemory);

    /// Null when the mail goes through the real server.
    [[nodiscard]] MailTransport* Transport() { return mail_server ? nullptr : &mailbox; }
    [[nodiscard]] std::size_t MailCount() const;
    /// The code in the latest mail. Throws when there is none.
    [[nodiscard]] QString LatestCode() const;

    VirtualClock clock;
    /// The devices trust it.
    TestAuthority authority;
    Mailbox mailbox;
    std::optional<MailPeer> mail_server;
    /// Read by a device each time it starts. It names no time server.
    Config config;
};

}  // namespace keyfold
