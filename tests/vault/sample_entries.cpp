/*
 * Builds repeatable entry lists for tests and turns such lists into plain values or titles. One
 * generator feeds every random part of every entry, so an entry depends on the seed and on all the
 * draws made before it. Adding, dropping or reordering a draw therefore changes whatever is drawn
 * afterwards.
 */
#include "tests/vault/sample_entries.h"

#include <array>
#include <random>

namespace keyfold {
namespace {

constexpr auto kWords = std::to_array<std::string_view>(
    {"Bank", "clinic", "mail", "phone", "Shop", "tax", "travel", "Work", "銀行", "病院", "通販", "学校"});
constexpr std::string_view kHexDigits = "0123456789abcdef";
constexpr std::string_view kSecretCharacters =
    "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789!#%&";

}  // namespace

EntryList SampleEntries(int count, unsigned seed) {
    std::mt19937 random(seed);
    // The remainder is taken by hand because the standard fixes the output of mt19937 but leaves
    // that of its distributions to each library, which would make the entries differ between
    // platforms.
    const auto word = [&] { return std::string(kWords[random() % kWords.size()]); };
    const auto draw = [&](std::string_view characters, int length) {
        std::string text;
        while (std::ssize(text) < length)
            text += characters[random() % characters.size()];
        return text;
    };

    EntryList entries;
    for (int i = 0; i < count; ++i) {
        Entry& entry = *entries.emplace_back(std::make_shared<Entry>());
        entry.id = draw(kHexDigits, 36);
        // Overwriting four of the 36 digits gives groups of 8, 4, 4, 4 and 12.
        for (const int hyphen : {8, 13, 18, 23})
            entry.id[hyphen] = '-';
        // The number keeps titles distinct although the words repeat.
        entry.title = word() + " " + std::to_string(i);
        entry.user_name = "user" + std::to_string(random() % 1'000'000) + "@example.org";
        entry.url = "https://login" + std::to_string(i) + ".example.org/";
        entry.extra_text = word();
        entry.fields = {{"Login ID", draw(kSecretCharacters, 14)}, {"Password", draw(kSecretCharacters, 14)}};
        for (int words = 0; words < 20; ++words)
            entry.memo += word() + " ";
        entry.modified = std::chrono::sys_days(std::chrono::year(2025) / 1 / 1) + Ticks(random()) * 50'000;
    }
    return entries;
}

// Lists hold shared pointers, whose comparison would tell only whether two lists share their
// objects.
std::vector<Entry> ValuesOf(const EntryList& entries) {
    std::vector<Entry> values;
    for (const EntryPtr& entry : entries)
        values.push_back(*entry);
    return values;
}

std::vector<std::string> TitlesOf(const EntryList& entries) {
    std::vector<std::string> titles;
    for (const EntryPtr& entry : entries)
        titles.push_back(entry->title);
    return titles;
}

}  // namespace keyfold
