#include "sync/window_activator.h"

namespace keyfold {
namespace {

constexpr std::uint32_t kUsualLockMilliseconds = 200'000;

}  // namespace

WindowActivator::WindowActivator(std::unique_ptr<WindowSystem> system,
                                 std::function<void()> raise_through_toolkit)
    : system_(std::move(system)), raise_through_toolkit_(std::move(raise_through_toolkit)) {}

WindowHandle WindowActivator::FindMainWindow() const {
    if (!system_)
        return WindowHandle::None;
    const WindowSystem::ProcessId process = system_->CurrentProcess();
    WindowHandle window = system_->TopWindow();
    while (window != WindowHandle::None &&
           !(system_->ProcessOf(window) == process && system_->IsVisible(window)))
        window = system_->WindowBelow(window);
    return window;
}

void WindowActivator::BringToFront() {
    if (system_)
        ForceForeground(main_window_);
    else
        raise_through_toolkit_();
}

void WindowActivator::ForceForeground(WindowHandle window) {
    if (!system_ || window == WindowHandle::None)
        return;
    const bool minimised = system_->IsMinimised(window);
    const WindowHandle foreground = system_->ForegroundWindow();
    if (foreground == window) {
        if (minimised)
            system_->Restore(window);
        return;
    }

    // Only a thread that shares its input with the foreground window may take the foreground from it.
    const WindowSystem::ThreadId their_thread = system_->ThreadOf(foreground);
    const WindowSystem::ThreadId our_thread = system_->CurrentThread();
    std::optional<std::uint32_t> lifted_lock;
    if (their_thread != our_thread) {
        lifted_lock = system_->ForegroundLockTimeout().value_or(kUsualLockMilliseconds);
        system_->SetForegroundLockTimeout(0);
        system_->SetInputAttached(our_thread, their_thread, true);
    }

    // Restored only now that it may take the foreground: restored from behind another's window, it would stay
    // behind that.
    if (minimised)
        system_->Restore(window);
    system_->SetForeground(window);
    system_->PlaceOnTop(window);
    system_->BringToTop(window);
    system_->Show(window);
    system_->Focus(window);

    if (lifted_lock) {
        system_->SetForegroundLockTimeout(*lifted_lock);
        system_->SetInputAttached(our_thread, their_thread, false);
    }
}

}  // namespace keyfold
