#include "screens/lock/code/mail_sender.h"

#include "platform/files.h"
#include "vault/local/file_log.h"

namespace keyfold {
namespace {

/// Beyond what mail servers commonly take in one message.
constexpr std::size_t kLargestAttachment = std::size_t{25} << 20;

}  // namespace

void MailSender::LoadSettings(const EncipheredMailSettings& enciphered) {
    settings_ = OpenMailSettings(enciphered).value_or(settings_);
}

bool MailSender::ValidateSettings() const {
    return settings_.host.empty() || settings_.user_name.empty() || settings_.sender_address.empty() ||
           settings_.sender_name.empty() || settings_.password.empty();
}

Task<MailResult> MailSender::Send(std::string recipient, std::string subject, std::string body,
                                  std::filesystem::path attachment) {
    MailMessage message{.sender_address = settings_.sender_address,
                        .sender_name = settings_.sender_name,
                        .recipient = std::move(recipient),
                        .subject = std::move(subject),
                        .body = std::move(body),
                        .attachment = std::nullopt};
    MailResult result = co_await HandIn(std::move(message), std::move(attachment));
    if (!result.Succeeded())
        log_.Write("A mail was not sent: " + result.error);
    co_return result;
}

Task<MailResult> MailSender::HandIn(MailMessage message, std::filesystem::path attachment) {
    if (ValidateSettings())
        co_return MailResult{"no usable mail account is configured"};
    try {
        if (std::filesystem::is_regular_file(attachment))
            message.attachment =
                MailAttachment{attachment.filename().string(), Files::Read(attachment, kLargestAttachment)};
    } catch (const std::filesystem::filesystem_error& error) {
        co_return MailResult{error.what()};
    }
    SmtpAccount account{settings_.host, settings_.port, settings_.user_name, settings_.password};
    co_return co_await transport_.Send(std::move(account), std::move(message));
}

}  // namespace keyfold
