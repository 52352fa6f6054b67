/*
 * Samples the devices once in the input phase of a frame, lets the base manager turn the readings
 * into actions, and then decides whether another frame must follow. A hook view adopted by the
 * stage sets this off.
 */
#include "uikit/input/input_actions.h"

#include "scene/stage.h"

namespace keyfold {

/// Stands outside the canvas, so that no change of the scene can switch it off.
class InputActions::FrameHook final : public View {
public:
    explicit FrameHook(InputActions& actions) : actions_(actions) {}

private:
    [[nodiscard]] UpdatePhase Phase() const override { return UpdatePhase::Input; }
    void Update() override { actions_.Update(GetStage()); }

    InputActions& actions_;
};

InputActions::InputActions(Stage& stage) : devices_(stage), frame_hook_(std::make_unique<FrameHook>(*this)) {
    stage.Adopt(*frame_hook_);
}

InputActions::~InputActions() = default;

void InputActions::Update(Stage& stage) {
    InputActionManager::Update(devices_.Sample(), stage.GetScheduler().Now());
    const InputState& state = State();
    const bool moving = state.pointer.moved || state.left_stick.changed || state.right_stick.changed ||
                        state.triggers.changed;
    // A held action needs further frames for its repeats to fall due, and a release needs one more
    // to be cleared again. Movement counts only while actions are enabled.
    if ((state.held | state.released) != 0 || (moving && IsEnabled()))
        stage.RequestFrame();
}

}  // namespace keyfold
