#pragma once

#include "vault/local/user_preferences.h"

namespace keyfold {

class Localization;
class SecureConfig;

/// Changes the language of all that the user reads: the screens and the page that ends a browser sign-in.
class LanguageSwitch {
public:
    LanguageSwitch(Localization& localization, SecureConfig& config)
        : localization_(localization), config_(config) {}

    void SetLanguage(Language language);
    /// Whether the second language, English, is in use.
    [[nodiscard]] bool GetLanguage() const;
    void Reload();

private:
    Localization& localization_;
    SecureConfig& config_;
};

}  // namespace keyfold
