#pragma once

#include <functional>

#include "platform/window_system.h"

namespace keyfold {

/// Brings the program's window back to the front after a sign-in has left the browser there.
class WindowActivator {
public:
    /// Where there is no `system`, `raise_through_toolkit` does all the work.
    WindowActivator(std::unique_ptr<WindowSystem> system, std::function<void()> raise_through_toolkit);

    /// Records the result of `FindMainWindow`. Call it once the window is shown.
    void CaptureMainWindow() { main_window_ = FindMainWindow(); }
    [[nodiscard]] WindowHandle MainWindow() const { return main_window_; }

    /// The frontmost visible top-level window of this process, or none.
    [[nodiscard]] WindowHandle FindMainWindow() const;

    void BringToFront();

    /// Restores the window, raises it and gives it the keyboard, past the system's foreground lock, which is
    /// left as it was found. Does nothing for no window.
    void ForceForeground(WindowHandle window);

private:
    std::unique_ptr<WindowSystem> system_;
    std::function<void()> raise_through_toolkit_;
    WindowHandle main_window_ = WindowHandle::None;
};

}  // namespace keyfold
