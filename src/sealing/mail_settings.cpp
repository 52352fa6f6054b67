#include "sealing/mail_settings.h"

#include <vector>

#include <QByteArray>

#include "platform/random.h"
#include "sealing/password_cipher.h"

namespace keyfold {
namespace {

constexpr char kOpeningMarker = '[';
constexpr char kClosingMarker = ']';

std::vector<std::string> FindValues(std::string_view text) {
    std::vector<std::string> values;
    while (true) {
        const std::size_t opening = text.find(kOpeningMarker);
        const std::size_t closing = text.find(kClosingMarker, opening);
        if (closing == std::string_view::npos)
            return values;
        const std::string encoded(text.substr(opening + 1, closing - opening - 1));
        values.push_back(QByteArray::fromStdString(encoded).percentDecoded().toStdString());
        text.remove_prefix(closing + 1);
    }
}

}  // namespace

std::string WriteMailSettingsText(const MailSettings& settings) {
    std::string text;
    for (const std::string& value : {settings.host, std::to_string(settings.port), settings.user_name,
                                     settings.sender_address, settings.sender_name, settings.password}) {
        text += kOpeningMarker;
        text += QByteArray::fromStdString(value).toPercentEncoding().toStdString();
        text += kClosingMarker;
    }
    return text;
}

std::optional<MailSettings> ReadMailSettingsText(std::string_view text) {
    enum Position { Host, Port, UserName, SenderAddress, SenderName, Password, Count };
    std::vector<std::string> values = FindValues(text);
    if (values.size() == Count - 1)
        values.insert(values.begin() + SenderAddress, values[UserName]);
    if (values.size() != Count)
        return std::nullopt;

    bool is_number = false;
    const int port = QByteArray::fromStdString(values[Port]).toInt(&is_number);
    if (!is_number)
        return std::nullopt;
    return MailSettings{.host = values[Host],
                        .port = port,
                        .user_name = values[UserName],
                        .sender_address = values[SenderAddress],
                        .sender_name = values[SenderName],
                        .password = values[Password]};
}

EncipheredMailSettings EncipherMailSettings(const MailSettings& settings) {
    constexpr std::size_t kDrawnSize = 24;
    const std::string salt = ToBase64(Random::Draw(kDrawnSize));
    const std::string password = ToBase64(Random::Draw(kDrawnSize));
    return {PasswordCipher(salt).EncryptString(WriteMailSettingsText(settings), password), salt, password};
}

std::optional<MailSettings> OpenMailSettings(const EncipheredMailSettings& enciphered) {
    try {
        const PasswordCipher cipher(enciphered.salt);
        return ReadMailSettingsText(cipher.DecryptString(enciphered.text, enciphered.password));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace keyfold
