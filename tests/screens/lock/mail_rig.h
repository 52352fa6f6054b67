#pragma once

#include <deque>

#include <QString>

#include "platform/promise.h"
#include "screens/lock/code/mail_sender.h"

namespace keyfold {

class Stage;

/// The one-time code in the body of a mail; empty when there is none.
[[nodiscard]] QString CodeIn(const std::string& body);

/// A `MailSender` with usable settings, provided to a stage, whose mail stays in memory.
class MailRig final : public MailTransport {
public:
    MailRig(Stage& stage, FileLog& log);

    [[nodiscard]] Task<MailResult> Send(SmtpAccount account, MailMessage message) override;

    [[nodiscard]] QString LastCode() const { return mails.empty() ? QString() : CodeIn(mails.back().body); }
    /// Ends the oldest send that is being held, as a failure.
    void FailHeld();

    MailSender sender;
    /// All that were handed in, oldest first.
    std::vector<MailMessage> mails;
    /// While true, a send does not end by itself.
    bool hold = false;

private:
    Scheduler& scheduler_;
    std::deque<Promise<MailResult>> held_;
};

}  // namespace keyfold
