#pragma once

#include <gtest/gtest.h>

#include "tests/scene/stage_driver.h"

namespace keyfold {

/// An empty stage in a window off screen, on the virtual clock. A derived fixture may own services: the scene
/// is gone, and every task unwound, before its members are destroyed.
class SceneFixture : public testing::Test {
protected:
    void TearDown() override {
        stage_.Clear();
        scheduler_.Shutdown();
    }

    VirtualClock clock_;
    VirtualScheduler scheduler_{clock_};
    Stage stage_{scheduler_};
    StageDriver ui_{stage_, scheduler_};
};

}  // namespace keyfold
