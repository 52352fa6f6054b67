#include "vault/filler.h"

#include "platform/random.h"

namespace keyfold {

Filler DrawFiller() {
    constexpr int kMostTexts = 7;
    constexpr int kShortestText = 10;
    constexpr int kLongestText = 19;

    Filler filler;
    while (std::ssize(filler) < Random::Range(1, kMostTexts + 1))
        filler.push_back(Random::Guid().substr(0, Random::Range(kShortestText, kLongestText + 1)));
    return filler;
}

}  // namespace keyfold
