#pragma once

#include "tests/scene/scene_fixture.h"
#include "uikit/input/input_actions.h"

namespace keyfold {

/// A stage that provides the input actions.
class InputFixture : public SceneFixture {
protected:
    InputFixture() { stage_.Provide(input_); }

    /// Whether the frame loop has slowed down.
    bool IsAtRest() {
        const Task<> frame = stage_.NextFrameWithoutHurry();
        ui_.Advance(100ms);
        return !frame.IsDone();
    }

    InputActions input_{stage_};
};

}  // namespace keyfold
