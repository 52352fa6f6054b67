#pragma once

#include <filesystem>

#include "platform/mail_message.h"
#include "platform/scheduler.h"

namespace keyfold {

class TransferLoop;

struct SmtpAccount {
    std::string host;
    int port = 0;
    std::string user_name;
    std::string password;
};

struct MailResult {
    /// Why the mail did not leave; empty when the server accepted it. It holds no credentials.
    std::string error;

    [[nodiscard]] bool Succeeded() const { return error.empty(); }
};

/// Where mail is handed in.
class MailTransport {
public:
    virtual ~MailTransport() = default;

    /// Always ends, and never throws. An address that does not pass `IsMailAddress` fails the mail unsent.
    [[nodiscard]] virtual Task<MailResult> Send(SmtpAccount account, MailMessage message) = 0;
};

/// Sends mail without blocking the main thread, and only under TLS with a validated certificate: from the
/// first byte on `implicit_tls_port`, after STARTTLS on any other.
class SmtpClient final : public MailTransport {
public:
    static constexpr int kImplicitTlsPort = 465;
    /// Bounds connecting and each silence, on the scheduler's clock.
    static constexpr Duration kTimeout = 30s;

    /// `ca_file`, unless empty, holds one more trusted authority beside those of the system.
    explicit SmtpClient(Scheduler& scheduler, std::filesystem::path ca_file = {},
                        int implicit_tls_port = kImplicitTlsPort);
    /// Drops the mails under way at once.
    ~SmtpClient() override;

    [[nodiscard]] Task<MailResult> Send(SmtpAccount account, MailMessage message) override;

private:
    const Clock& clock_;
    int implicit_tls_port_;
    std::unique_ptr<TransferLoop> loop_;
};

}  // namespace keyfold
