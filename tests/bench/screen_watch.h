#pragma once

#include <memory>

#include <xcb/damage.h>

#include "platform/scheduler.h"

namespace keyfold {

/// Hears from an X server of everything that is drawn on its screen, also where no pixel changes.
class ScreenWatch {
public:
    explicit ScreenWatch(const char* display);

    /// Whether something is drawn within `patience`. It returns as soon as that happens.
    [[nodiscard]] bool AwaitDrawing(Duration patience);
    /// Returns once nothing has been drawn for that long. Throws when the drawing goes on and on.
    void AwaitStillness(Duration duration);
    /// Returns once a window has painted over the black of the empty screen. Throws when none does.
    void AwaitPicture();

private:
    [[nodiscard]] bool IsBlank() const;

    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection_;
    xcb_screen_t screen_{};
    xcb_damage_damage_t damage_ = 0;
};

}  // namespace keyfold
