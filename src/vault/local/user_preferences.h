#pragma once

#include <optional>
#include <string>

#include "platform/preference_store.h"
#include "platform/product.h"

namespace keyfold {

enum class Language { NotChosen = 0, Japanese = 1, English = 2 };

enum class DarkMode { Off = 0, On = 1 };

struct PreferenceValues {
    Language language = Language::NotChosen;
    DarkMode dark_mode = DarkMode::Off;

    bool operator==(const PreferenceValues&) const = default;
};

/// Japanese on a Japanese system, English on any other.
[[nodiscard]] Language SystemLanguage();

/// The two settings that live outside the vault, so that they apply before it is unlocked.
/// A change that cannot be written still holds until the program ends.
class UserPreferences {
public:
    explicit UserPreferences(PreferenceStore& store, std::string_view company = Product::kCompany);

    /// Until the user chooses a language, `system_language` stands in; it is not stored.
    void Load(Language system_language = SystemLanguage());
    /// Does nothing before `Load`.
    void Save();

    /// Both save at once.
    void SetLanguage(Language language);
    void SetOption(DarkMode dark_mode);

    /// The live values, to be followed by `Save` when changed; null before `Load`.
    [[nodiscard]] PreferenceValues* GetValues() { return values_ ? &*values_ : nullptr; }
    [[nodiscard]] std::optional<PreferenceValues> GetValuesCopy() const { return values_; }

    /// Forgets what is stored; the loaded values stay.
    void DeleteKeys();

    /// The enumerator with that number, or `fallback`. `Last` ends an enumeration that counts up from 0.
    template <auto Last, class Enum = decltype(Last)>
    [[nodiscard]] static Enum ToEnum(std::optional<int> value, Enum fallback) {
        return value && *value >= 0 && *value <= static_cast<int>(Last) ? static_cast<Enum>(*value)
                                                                        : fallback;
    }

private:
    PreferenceValues& LoadedValues();

    PreferenceStore& store_;
    std::string key_prefix_;
    std::optional<PreferenceValues> values_;
};

}  // namespace keyfold
