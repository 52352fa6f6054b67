#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace keyfold {

/// The SMTP account that sends the one-time codes.
struct MailSettings {
    bool operator==(const MailSettings&) const = default;

    std::string host;
    int port = 0;
    std::string user_name;
    std::string sender_address;
    std::string sender_name;
    std::string password;
};

/// The account as the configuration holds it. All empty when there is none.
struct EncipheredMailSettings {
    /// The settings text under `PasswordCipher`, in Base64.
    std::string text;
    std::string salt;
    std::string password;
};

/// The six values in order, each percent-encoded between square brackets.
[[nodiscard]] std::string WriteMailSettingsText(const MailSettings& settings);

/// Reads six values, or five, of which the user name is the sender's address too. Nothing for any other
/// count, or for a port that is no decimal integer.
[[nodiscard]] std::optional<MailSettings> ReadMailSettingsText(std::string_view text);

/// Enciphers the settings text under a fresh salt and password.
[[nodiscard]] EncipheredMailSettings EncipherMailSettings(const MailSettings& settings);

/// The settings, or nothing when they do not open or cannot be read.
[[nodiscard]] std::optional<MailSettings> OpenMailSettings(const EncipheredMailSettings& enciphered);

}  // namespace keyfold
