/*
 * Holds the language and the dark mode in memory, above a key-value store in which both keys share
 * a prefix made of the company and the program's identifier. Each setter loads the values if need
 * be, changes one and saves both.
 */
#include "vault/local/user_preferences.h"

#include <QLocale>

namespace keyfold {
namespace {

constexpr const char* kLanguageKey = ".Language";
constexpr const char* kDarkModeKey = ".DarkMode";

}  // namespace

Language SystemLanguage() {
    // The language of messages, which may differ from the one that numbers and dates follow.
    const QLocale preferred(QLocale::system().uiLanguages().value(0));
    return preferred.language() == QLocale::Japanese ? Language::Japanese : Language::English;
}

UserPreferences::UserPreferences(PreferenceStore& store, std::string_view company)
    : store_(store), key_prefix_(std::string(company).append(".Preferences.").append(Product::kIdentifier)) {}

void UserPreferences::Load(Language system_language) {
    // ToEnum accepts the numbers from 0 to the enumerator given. For the language, a stored 2
    // gives English, while a stored 3 or a missing key gives NotChosen, which the system language
    // then replaces.
    values_ = {
        .language = ToEnum<Language::English>(store_.GetInt(key_prefix_ + kLanguageKey), Language::NotChosen),
        .dark_mode = ToEnum<DarkMode::On>(store_.GetInt(key_prefix_ + kDarkModeKey), DarkMode::Off),
    };
    if (values_->language == Language::NotChosen)
        values_->language = system_language;
}

void UserPreferences::Save() {
    if (!values_)
        return;
    store_.SetInt(key_prefix_ + kLanguageKey, static_cast<int>(values_->language));
    store_.SetInt(key_prefix_ + kDarkModeKey, static_cast<int>(values_->dark_mode));
    store_.Save();
}

void UserPreferences::SetLanguage(Language language) {
    LoadedValues().language = language;
    Save();
}

void UserPreferences::SetOption(DarkMode dark_mode) {
    LoadedValues().dark_mode = dark_mode;
    Save();
}

// The loaded values are untouched, so a later setter writes both keys again.
void UserPreferences::DeleteKeys() {
    store_.DeleteKey(key_prefix_ + kLanguageKey);
    store_.DeleteKey(key_prefix_ + kDarkModeKey);
    store_.Save();
}

// Loading before a change matters because Save writes both keys: starting from defaults, setting
// one would reset the other in the store.
PreferenceValues& UserPreferences::LoadedValues() {
    if (!values_)
        Load();
    return *values_;
}

}  // namespace keyfold
