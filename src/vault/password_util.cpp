/*
 * Draws random passwords and rates given ones. Generation fills a text from the base set and then
 * overwrites some positions, so its length depends on the level alone. Rating walks the text
 * character by character, credits new characters by how their classes alternate, and scales the
 * sum to the best score.
 */
#include "vault/password_util.h"

#include <algorithm>
#include <array>
#include <set>

#include "platform/random.h"

namespace keyfold::PasswordUtil {
namespace {

constexpr int kShortestLength = 10;
constexpr int kLengthPerLevel = 2;
constexpr int kFewestFromSecondSet = 3;
constexpr int kFewestFromThirdSet = 2;

struct CharacterClass {
    std::string_view characters;
    int bonus = 0;
};

constexpr std::array<CharacterClass, 4> kClasses{
    {{"abcdefghijklmnopqrstuvwxyz"}, {"0123456789"}, {kSecondSet}, {kThirdSet, 2}}};
constexpr int kPointsForNewClass = 5;
constexpr int kPointsForChangeOfClass = 3;
constexpr int kDecayWithinClass = 2;
constexpr int kFewestPoints = 1;
constexpr int kPointsForBestScore = 60;

/// Takes the first character, with all its UTF-8 bytes, off a text that is not empty.
std::string_view TakeCharacter(std::string_view& text) {
    // UTF-8 continuation bytes have the form 10xxxxxx.
    const auto continues = [](char byte) { return (byte & 0xC0) == 0x80; };
    const std::string_view character(text.begin(), std::find_if_not(text.begin() + 1, text.end(), continues));
    text.remove_prefix(character.size());
    return character;
}

int DrawIndex(std::string_view text) {
    return Random::Range(0, static_cast<int>(text.size()));
}

/// Replaces a character `fewest` times or once more.
void MixIn(std::string& text, std::string_view set, int fewest) {
    // The limit is drawn anew before each round. With `fewest` 3 it is 3 or 4, so three rounds are
    // certain and a fourth needs a 4 at i = 3. Positions may repeat, so fewer replacements can
    // remain.
    for (int i = 0; i < Random::Range(fewest, fewest + 2); ++i)
        text[DrawIndex(text)] = set[DrawIndex(set)];
}

}  // namespace

std::string Generate(int level) {
    std::string text;
    while (std::ssize(text) < kShortestLength + kLengthPerLevel * level)
        text += kBaseSet[DrawIndex(kBaseSet)];
    if (level >= 1)
        MixIn(text, kSecondSet, kFewestFromSecondSet);
    if (level >= 2)
        MixIn(text, kThirdSet, kFewestFromThirdSet);
    return text;
}

int Score(std::string_view text) {
    std::set<std::string_view> seen;
    std::set<const CharacterClass*> used;
    const CharacterClass* previous = nullptr;
    int points = 0;
    int sum = 0;
    while (!text.empty() && sum < kPointsForBestScore) {
        const std::string_view character = TakeCharacter(text);
        // A repeated character leaves `points` and `previous` alone, so it neither breaks nor
        // prolongs a run.
        if (!seen.insert(character).second) {
            sum += kFewestPoints;
            continue;
        }
        for (const CharacterClass& group : kClasses) {
            if (group.characters.find(character) == std::string_view::npos)
                continue;
            // For "abC1", a gives 5, b in the same class 5 - 2 = 3, C and 1 as new classes 5 each:
            // 18 points, a score of 18 * 100 / 60 = 30.
            if (&group == previous)
                points = std::max(kFewestPoints, points - kDecayWithinClass);
            else
                points =
                    (used.insert(&group).second ? kPointsForNewClass : kPointsForChangeOfClass) + group.bonus;
            sum += points;
            previous = &group;
        }
    }
    // Multiplied before dividing, since the integer division would otherwise drop everything below
    // the best score to 0.
    return std::min(sum, kPointsForBestScore) * kBestScore / kPointsForBestScore;
}

bool IsPrintableAscii(std::string_view text) {
    return !text.empty() &&
           std::ranges::all_of(text, [](unsigned char byte) { return IsPrintableAscii(byte); });
}

}  // namespace keyfold::PasswordUtil
