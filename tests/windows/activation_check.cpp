// Runs WindowActivator against real Win32 windows, with a second copy of this program in the browser's place.
// scripts/test-windows builds and runs it.

#include <cstdio>
#include <cstdlib>
#include <string>

#include <windows.h>

#include "sync/window_activator.h"

namespace keyfold {
namespace {

constexpr ULONGLONG kPatienceMilliseconds = 30'000;
constexpr DWORD kProbeMilliseconds = 10;
constexpr const char* kBrowser = "browser";

// The first failed expectation ends the process with a failure code, so later steps can rely on
// the earlier ones.
void Check(const char* expectation, bool holds) {
    std::printf("%s: %s\n", holds ? "ok" : "FAILED", expectation);
    if (!holds)
        std::exit(EXIT_FAILURE);
}

/// Handles messages until `condition` holds; false when it never does.
bool Eventually(const std::function<bool()>& condition) {
    // Messages are dispatched before each test of the condition because focus notes are written by
    // HandleMessage, which runs only when this thread handles its messages.
    for (const ULONGLONG end = GetTickCount64() + kPatienceMilliseconds; GetTickCount64() < end;) {
        for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);)
            DispatchMessageA(&message);
        if (condition())
            return true;
        // The wait ends early on new input, but lasts 10 ms at most: a change in the other
        // process, such as its window closing, may send nothing to this thread.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kProbeMilliseconds, QS_ALLINPUT);
    }
    return false;
}

// Wine reports no foreground window at all once two threads' input has been detached, so a window notes in
// its user data whether it was in the foreground at the moment when it got the keyboard.
LRESULT CALLBACK HandleMessage(HWND window, UINT message, WPARAM first, LPARAM second) {
    if (message == WM_SETFOCUS)
        SetWindowLongPtrA(window, GWLP_USERDATA, GetForegroundWindow() == window);
    return DefWindowProcA(window, message, first, second);
}

bool TookForeground(HWND window) {
    return GetWindowLongPtrA(window, GWLP_USERDATA) != 0;
}

// The title doubles as the class name, which is what lets OpenBrowser find the other process's
// window by class.
HWND OpenWindow(const char* title, DWORD style) {
    const WNDCLASSA kind{.lpfnWndProc = HandleMessage, .lpszClassName = title};
    RegisterClassA(&kind);
    return CreateWindowA(title, title, WS_OVERLAPPEDWINDOW | style, 0, 0, 400, 300, nullptr, nullptr, nullptr,
                         nullptr);
}

// DefWindowProcA destroys the window on WM_CLOSE, which ends the wait. If no close arrives, the
// copy still exits after 30 seconds, so it cannot outlive a failed run for long.
void PlayBrowser() {
    const HWND window = OpenWindow(kBrowser, WS_VISIBLE);
    SetForegroundWindow(window);
    Eventually([&] { return !IsWindow(window); });
}

HWND OpenBrowser(const std::string& program) {
    // The quotes keep a path with spaces as one argument. The extra word makes argc 2, which sends
    // the copy into PlayBrowser.
    WinExec(('"' + program + "\" " + kBrowser).c_str(), SW_SHOW);
    HWND browser = nullptr;
    Check("the browser takes the foreground", Eventually([&] {
              browser = FindWindowA(kBrowser, nullptr);
              return browser != nullptr && GetForegroundWindow() == browser;
          }));
    return browser;
}

// Walks down the z-order from `window`; reaching the end without meeting `other` gives false.
bool IsAbove(HWND window, HWND other) {
    while (window != nullptr && window != other)
        window = GetWindow(window, GW_HWNDNEXT);
    return window != nullptr;
}

void CheckActivation(const std::string& program) {
    WindowActivator activator(MakeNativeWindowSystem(), [] { Check("the toolkit is left alone", false); });
    OpenWindow("hidden", 0);
    Check("a hidden window is not the main one", activator.FindMainWindow() == WindowHandle::None);

    const HWND window = OpenWindow("main", WS_VISIBLE);
    for (const bool minimised : {false, true}) {
        if (minimised)
            ShowWindow(window, SW_MINIMIZE);
        // Opened after the minimising, so that the browser holds the foreground when the activator
        // looks for our window.
        const HWND browser = OpenBrowser(program);
        activator.CaptureMainWindow();
        Check("the walk finds our window behind the browser's",
              activator.MainWindow() == WindowHandle{reinterpret_cast<std::uintptr_t>(window)});

        // Showing the window earlier may have left a 1 here, which would let the check below pass
        // without a new activation.
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        activator.BringToFront();
        Check(minimised ? "the minimised window comes back, in front and focused"
                        : "the covered window comes to the front, focused",
              Eventually([&] {
                  return !IsIconic(window) && TookForeground(window) && GetFocus() == window &&
                         IsAbove(window, browser);
              }));
        PostMessageA(browser, WM_CLOSE, 0, 0);
        // The old browser must be gone before the next round, or FindWindowA could return it
        // instead of the new one.
        Check("the browser closes", Eventually([&] { return !IsWindow(browser); }));
    }
}

}  // namespace
}  // namespace keyfold

int main(int argc, char** argv) {
    if (argc > 1)
        keyfold::PlayBrowser();
    else
        keyfold::CheckActivation(argv[0]);
}
