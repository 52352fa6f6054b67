#pragma once

#include <chrono>
#include <cstdint>

namespace keyfold {

/// Paces a test that is brief under `scripts/test` and long under `scripts/fuzz`, which finds it by the name
/// of its file, `<name>_soak_test.cpp`.
///
///     Soak soak(/*brief_rounds=*/20, /*long_rounds=*/1000);
///     std::mt19937 random(soak.Seed());
///     while (soak.NextRound()) { ... }
class Soak {
public:
    /// A long run makes `long_rounds`, and goes on until `KEYFOLD_SOAK_SECONDS` have passed.
    Soak(int brief_rounds, int long_rounds);
    /// Prints the number of rounds made.
    ~Soak();

    /// False when the run is over or the test has failed.
    [[nodiscard]] bool NextRound();

    /// Fixed for a brief run and drawn for a long one. `KEYFOLD_SOAK_SEED` repeats a run.
    [[nodiscard]] std::uint32_t Seed() const { return seed_; }

private:
    int least_rounds_;
    int rounds_ = 0;
    std::uint32_t seed_ = 1;
    std::chrono::steady_clock::time_point end_ = std::chrono::steady_clock::now();
};

}  // namespace keyfold
