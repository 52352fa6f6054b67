/*
 * Decides how many rounds a test makes and counts them. The constructor takes length and seed from
 * the environment; `NextRound` then ends the run at a failure, or once both the least rounds and
 * the end time are reached.
 */
#include "tests/support/soak.h"

#include <cstdlib>
#include <iostream>
#include <random>

#include <gtest/gtest.h>

namespace keyfold {

Soak::Soak(int brief_rounds, int long_rounds) : least_rounds_(brief_rounds) {
    if (const char* seconds = std::getenv("KEYFOLD_SOAK_SECONDS")) {
        least_rounds_ = long_rounds;
        end_ += std::chrono::seconds(std::stoi(seconds));
        seed_ = std::random_device()();
    }
    // Read last, so that a given seed replaces a drawn one.
    if (const char* seed = std::getenv("KEYFOLD_SOAK_SEED"))
        seed_ = std::stoul(seed);
    // Printed first, since a crash must not take it along.
    std::cout << "KEYFOLD_SOAK_SEED=" << seed_ << std::endl;
}

Soak::~Soak() {
    std::cout << "Done " << rounds_ << " rounds" << std::endl;
}

bool Soak::NextRound() {
    if (testing::Test::HasFailure() || (rounds_ >= least_rounds_ && std::chrono::steady_clock::now() >= end_))
        return false;
    ++rounds_;
    return true;
}

}  // namespace keyfold
