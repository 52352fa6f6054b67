#include "uikit/input/input_actions.h"

#include "scene/stage.h"

namespace keyfold {

/// Stands outside the canvas, so that no change of the scene can switch it off.
class InputActions::Updater final : public View {
public:
    explicit Updater(InputActions& actions) : actions_(actions) {}

private:
    [[nodiscard]] UpdatePhase Phase() const override { return UpdatePhase::Input; }
    void Update() override { actions_.Update(GetStage()); }

    InputActions& actions_;
};

InputActions::InputActions(Stage& stage) : devices_(stage), updater_(std::make_unique<Updater>(*this)) {
    stage.Adopt(*updater_);
}

InputActions::~InputActions() = default;

void InputActions::Update(Stage& stage) {
    InputActionManager::Update(devices_.Sample(), stage.GetScheduler().Now());
    const InputState& state = State();
    const bool moving = state.pointer.moved || state.left_stick.changed || state.right_stick.changed ||
                        state.triggers.changed;
    if ((state.held | state.released) != 0 || (moving && IsEnabled()))
        stage.RequestFrame();
}

}  // namespace keyfold
