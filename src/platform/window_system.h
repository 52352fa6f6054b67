#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace keyfold {

enum class WindowHandle : std::uintptr_t { None = 0 };

/// The calls with which a program finds its window and takes the foreground on Windows. Failures go
/// unreported.
class WindowSystem {
public:
    using ProcessId = std::uint32_t;
    using ThreadId = std::uint32_t;

    virtual ~WindowSystem() = default;

    [[nodiscard]] virtual ProcessId CurrentProcess() = 0;
    [[nodiscard]] virtual ThreadId CurrentThread() = 0;

    /// These two walk the top-level windows from the front to the back.
    [[nodiscard]] virtual WindowHandle TopWindow() = 0;
    [[nodiscard]] virtual WindowHandle WindowBelow(WindowHandle window) = 0;
    [[nodiscard]] virtual WindowHandle ForegroundWindow() = 0;

    [[nodiscard]] virtual ProcessId ProcessOf(WindowHandle window) = 0;
    [[nodiscard]] virtual ThreadId ThreadOf(WindowHandle window) = 0;
    [[nodiscard]] virtual bool IsVisible(WindowHandle window) = 0;
    [[nodiscard]] virtual bool IsMinimised(WindowHandle window) = 0;

    /// For how many milliseconds after the user's last input no other program may take the foreground.
    [[nodiscard]] virtual std::optional<std::uint32_t> ForegroundLockTimeout() = 0;
    /// Lasts for the session; the user's profile is not changed.
    virtual void SetForegroundLockTimeout(std::uint32_t milliseconds) = 0;
    virtual void SetInputAttached(ThreadId thread, ThreadId to, bool attached) = 0;

    virtual void Restore(WindowHandle window) = 0;
    virtual void SetForeground(WindowHandle window) = 0;
    /// Changes the stacking order, but neither size nor position.
    virtual void PlaceOnTop(WindowHandle window) = 0;
    virtual void BringToTop(WindowHandle window) = 0;
    virtual void Show(WindowHandle window) = 0;
    virtual void Focus(WindowHandle window) = 0;
};

/// The Win32 calls on Windows; null elsewhere.
[[nodiscard]] std::unique_ptr<WindowSystem> MakeNativeWindowSystem();

}  // namespace keyfold
