#pragma once

#include <cstddef>
#include <string>

#include "platform/bytes.h"

/// Draws from the cryptographic generator. Safe on any thread; throws when the generator fails.
namespace keyfold::Random {

void Fill(std::span<std::uint8_t> target);

[[nodiscard]] Bytes Draw(std::size_t count);

/// A uniform integer from `low` up to but excluding `high`; `low` when the range is empty.
[[nodiscard]] int Range(int low, int high);

/// A version 4 GUID as 36 lower-case characters.
[[nodiscard]] std::string Guid();

}  // namespace keyfold::Random
