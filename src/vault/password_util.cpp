#include "vault/password_util.h"

#include "platform/random.h"

namespace keyfold::PasswordUtil {
namespace {

constexpr int kShortestLength = 10;
constexpr int kLengthPerLevel = 2;
constexpr int kFewestFromSecondSet = 3;
constexpr int kFewestFromThirdSet = 2;

int DrawIndex(std::string_view text) {
    return Random::Range(0, static_cast<int>(text.size()));
}

/// Replaces a character `fewest` times or once more.
void MixIn(std::string& text, std::string_view set, int fewest) {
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

}  // namespace keyfold::PasswordUtil
