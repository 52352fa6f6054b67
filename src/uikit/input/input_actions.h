#pragma once

#include "scene/input_devices.h"
#include "uikit/input/input_action_manager.h"

namespace keyfold {

/// The one door through which components read input. A service; it is destroyed before its stage.
///
/// It updates itself in every frame before any component, and keeps frames coming until the input is at rest.
class InputActions final : public InputActionManager {
public:
    explicit InputActions(Stage& stage);
    ~InputActions();

    [[nodiscard]] InputDevices& Devices() { return devices_; }

private:
    class FrameHook;

    void Update(Stage& stage);

    InputDevices devices_;
    std::unique_ptr<FrameHook> frame_hook_;
};

}  // namespace keyfold
