#include "screens/presentation/language/language_switch.h"

#include "screens/presentation/language/localization.h"
#include "sealing/secure_config.h"

namespace keyfold {

void LanguageSwitch::SetLanguage(Language language) {
    config_.SetPageLanguage(SecureConfig::kPageLanguage);
    localization_.SetLanguage(language);
}

bool LanguageSwitch::GetLanguage() const {
    return localization_.IsSecondLanguage();
}

void LanguageSwitch::Reload() {
    localization_.BuildIndex();
}

}  // namespace keyfold
