#pragma once

#include "platform/smtp_client.h"
#include "sealing/mail_settings.h"

namespace keyfold {

class FileLog;

/// Sends mail from the installation's account.
class MailSender {
public:
    MailSender(MailTransport& transport, FileLog& log) : transport_(transport), log_(log) {}

    /// Settings that do not open change nothing.
    void LoadSettings(const EncipheredMailSettings& enciphered);
    /// True when the settings are unusable, because one of their texts is empty.
    [[nodiscard]] bool ValidateSettings() const;

    /// `attachment` goes along if it names a file. Unusable settings fail the mail, and every failure is
    /// logged.
    [[nodiscard]] Task<MailResult> Send(std::string recipient, std::string subject, std::string body,
                                        std::filesystem::path attachment = {});

private:
    Task<MailResult> HandIn(MailMessage message, std::filesystem::path attachment);

    MailTransport& transport_;
    FileLog& log_;
    MailSettings settings_;
};

}  // namespace keyfold
