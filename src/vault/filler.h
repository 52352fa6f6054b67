#pragma once

#include <string>
#include <vector>

namespace keyfold {

/// Random texts on either side of a store's content, so that no two saves compress or seal alike.
using Filler = std::vector<std::string>;

/// One to seven beginnings of GUIDs, each of 10 to 19 characters.
[[nodiscard]] Filler DrawFiller();

}  // namespace keyfold
