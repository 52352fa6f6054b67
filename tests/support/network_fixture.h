#pragma once

#include <gtest/gtest.h>

#include "platform/virtual_scheduler.h"
#include "tests/support/test_authority.h"

namespace keyfold {

/// The base of tests that talk to a peer under TLS.
class NetworkFixture : public testing::Test {
protected:
    void TearDown() override { scheduler_.Shutdown(); }

    VirtualClock clock_;
    VirtualScheduler scheduler_{clock_};
    TestAuthority authority_;
};

}  // namespace keyfold
