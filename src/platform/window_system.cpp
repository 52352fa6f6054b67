/*
 * Puts Win32 window calls behind a portable interface, so that callers need neither windows.h nor
 * HWND. The class keeps no state, and the setters drop the results of their calls. On other
 * platforms the factory gives null, which a caller must check for.
 */
#include "platform/window_system.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace keyfold {

#ifdef _WIN32

namespace {

// The handle carries the pointer's own value, so None and a null HWND stand for each other in both
// directions.
HWND Native(WindowHandle window) {
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window));
}

WindowHandle Portable(HWND window) {
    return static_cast<WindowHandle>(reinterpret_cast<std::uintptr_t>(window));
}

class Win32WindowSystem final : public WindowSystem {
public:
    ProcessId CurrentProcess() override { return ::GetCurrentProcessId(); }
    ThreadId CurrentThread() override { return ::GetCurrentThreadId(); }

    WindowHandle TopWindow() override { return Portable(::GetTopWindow(nullptr)); }
    WindowHandle WindowBelow(WindowHandle window) override {
        // Below the last window GetWindow gives null, so a walk ends with None.
        return Portable(::GetWindow(Native(window), GW_HWNDNEXT));
    }
    WindowHandle ForegroundWindow() override { return Portable(::GetForegroundWindow()); }

    ProcessId ProcessOf(WindowHandle window) override {
        // The call leaves this untouched for a window that no longer exists, so the result is then
        // 0.
        DWORD process = 0;
        ::GetWindowThreadProcessId(Native(window), &process);
        return process;
    }

    ThreadId ThreadOf(WindowHandle window) override {
        return ::GetWindowThreadProcessId(Native(window), nullptr);
    }

    bool IsVisible(WindowHandle window) override {
        // This reads the window's own style bit. IsWindowVisible would also take its parents into
        // account.
        return (::GetWindowLongW(Native(window), GWL_STYLE) & WS_VISIBLE) != 0;
    }

    bool IsMinimised(WindowHandle window) override { return ::IsIconic(Native(window)) != FALSE; }

    std::optional<std::uint32_t> ForegroundLockTimeout() override {
        DWORD milliseconds = 0;
        // An empty result tells a failed query from a timeout of 0, which is a valid setting.
        if (::SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &milliseconds, 0) == FALSE)
            return std::nullopt;
        return milliseconds;
    }

    void SetForegroundLockTimeout(std::uint32_t milliseconds) override {
        // This action takes its value in the place of the pointer.
        ::SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, ULongToPtr(milliseconds), 0);
    }

    // Attached threads share their input state, focus included, until the same pair is passed with
    // false.
    void SetInputAttached(ThreadId thread, ThreadId to, bool attached) override {
        ::AttachThreadInput(thread, to, attached ? TRUE : FALSE);
    }

    // The asynchronous call does not wait for the thread that owns the window, so a hung program
    // cannot block the caller.
    void Restore(WindowHandle window) override { ::ShowWindowAsync(Native(window), SW_RESTORE); }
    void SetForeground(WindowHandle window) override { ::SetForegroundWindow(Native(window)); }

    // The zeros are ignored because of the flags for size and position. The window is also shown
    // if it was hidden, and the request does not wait for another thread that owns it.
    void PlaceOnTop(WindowHandle window) override {
        ::SetWindowPos(Native(window), HWND_TOP, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW | SWP_ASYNCWINDOWPOS);
    }

    void BringToTop(WindowHandle window) override { ::BringWindowToTop(Native(window)); }
    void Show(WindowHandle window) override { ::ShowWindowAsync(Native(window), SW_SHOW); }
    // SetFocus works only on windows attached to the calling thread's message queue, so for a
    // window of another thread SetInputAttached must come first.
    void Focus(WindowHandle window) override { ::SetFocus(Native(window)); }
};

}  // namespace

std::unique_ptr<WindowSystem> MakeNativeWindowSystem() {
    return std::make_unique<Win32WindowSystem>();
}

#else

std::unique_ptr<WindowSystem> MakeNativeWindowSystem() {
    return nullptr;
}

#endif

}  // namespace keyfold
