#pragma once

#include "platform/bytes.h"
#include "platform/clock.h"

namespace keyfold {

struct MailAttachment {
    std::string file_name;
    Bytes content;
};

/// A plain-text mail to one recipient. All texts are UTF-8.
struct MailMessage {
    std::string sender_address;
    std::string sender_name;
    std::string recipient;
    std::string subject;
    std::string body;
    std::optional<MailAttachment> attachment;
};

/// Whether `text` is one bare address, `local@domain`, and cannot be read as anything more.
[[nodiscard]] bool IsMailAddress(std::string_view text);

/// The message as RFC 5322 and MIME lay it out. Both addresses must pass `IsMailAddress`; the other texts may
/// hold anything.
[[nodiscard]] std::string FormatMail(const MailMessage& message, WallTime date);

}  // namespace keyfold
