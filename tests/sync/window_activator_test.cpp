/*
 * These tests pin down which window `WindowActivator` raises and the exact sequence of system
 * calls it makes for that. `FakeDesktop` answers queries from a fixed list of windows and writes
 * each changing call into one string, which is compared as a whole, so a missing, extra or
 * misplaced call fails. The changing calls have no effect on the list, so the desktop looks the
 * same from the first query to the last. The second test takes the native window system instead
 * and counts calls of the fallback.
 */
#include "sync/window_activator.h"

#include <gtest/gtest.h>

namespace keyfold {
namespace {

constexpr std::uint32_t kOurs = 7;
constexpr std::uint32_t kTheirs = 8;

/// A desktop whose windows are numbered from 1, front to back. Each process has one thread, of its own
/// number.
struct FakeDesktop : WindowSystem {
    // `{kTheirs}` alone describes a visible window that is not minimised. The owner also serves as
    // its thread number, so `attach=8` in the log means the thread of a foreign window.
    struct Window {
        ProcessId owner;
        bool visible = true;
        bool minimised = false;
    };

    ProcessId CurrentProcess() override { return kOurs; }
    ThreadId CurrentThread() override { return kOurs; }
    WindowHandle TopWindow() override { return WindowBelow(WindowHandle::None); }
    // This relies on `None` being 0. With two windows the walk goes from None to 1, to 2 and back
    // to None; with no windows it ends at once.
    WindowHandle WindowBelow(WindowHandle window) override {
        return Number(window) < windows.size() ? WindowHandle{Number(window) + 1} : WindowHandle::None;
    }
    WindowHandle ForegroundWindow() override { return TopWindow(); }
    ProcessId ProcessOf(WindowHandle window) override { return At(window).owner; }
    ThreadId ThreadOf(WindowHandle window) override { return At(window).owner; }
    bool IsVisible(WindowHandle window) override { return At(window).visible; }
    bool IsMinimised(WindowHandle window) override { return At(window).minimised; }
    std::optional<std::uint32_t> ForegroundLockTimeout() override { return lock; }
    // `lock` keeps the value found, so a later query would not see the 0 that was set.
    void SetForegroundLockTimeout(std::uint32_t milliseconds) override { Note("lock", milliseconds); }
    void SetInputAttached(ThreadId thread, ThreadId to, bool attached) override {
        EXPECT_EQ(thread, kOurs);
        Note(attached ? "attach" : "detach", to);
    }
    void Restore(WindowHandle window) override { Note("restore", Number(window)); }
    void SetForeground(WindowHandle window) override { Note("foreground", Number(window)); }
    void PlaceOnTop(WindowHandle window) override { Note("place", Number(window)); }
    void BringToTop(WindowHandle window) override { Note("top", Number(window)); }
    void Show(WindowHandle window) override { Note("show", Number(window)); }
    void Focus(WindowHandle window) override { Note("focus", Number(window)); }

    static std::uintptr_t Number(WindowHandle window) { return static_cast<std::uintptr_t>(window); }
    // For `None` the index wraps round to a huge number and `at` throws, so a query about no
    // window fails the test.
    Window& At(WindowHandle window) { return windows.at(Number(window) - 1); }
    void Note(const std::string& call, std::uintptr_t value) {
        calls += call + '=' + std::to_string(value) + ' ';
    }

    std::vector<Window> windows;
    std::optional<std::uint32_t> lock;
    std::string calls;
};

TEST(WindowActivatorTest, RaisesTheFirstVisibleOwnWindowAndLeavesTheLockAsFound) {
    // In the first case window 2 is hidden, so window 3 is raised, ahead of window 4, and restored
    // first because it is minimised. The lock and the input thread are put back in the end. When
    // the timeout cannot be read, 200000 is written back. When a window of our own is in front,
    // even a hidden one, neither lock nor thread is touched. If that window is minimised,
    // restoring it is enough. Without a visible window of our own nothing is called.
    const struct {
        std::vector<FakeDesktop::Window> windows;
        std::optional<std::uint32_t> lock;
        std::string calls;
    } cases[] = {
        {{{kTheirs}, {.owner = kOurs, .visible = false}, {.owner = kOurs, .minimised = true}, {kOurs}},
         1234,
         "lock=0 attach=8 restore=3 foreground=3 place=3 top=3 show=3 focus=3 lock=1234 detach=8 "},
        {{{kTheirs}, {kOurs}},
         std::nullopt,
         "lock=0 attach=8 foreground=2 place=2 top=2 show=2 focus=2 lock=200000 detach=8 "},
        {{{.owner = kOurs, .visible = false}, {kOurs}}, 1234, "foreground=2 place=2 top=2 show=2 focus=2 "},
        {{{.owner = kOurs, .minimised = true}, {kTheirs}}, 1234, "restore=1 "},
        {{{kTheirs}, {.owner = kOurs, .visible = false}}, 1234, ""},
    };
    for (const auto& [windows, lock, calls] : cases) {
        // The activator takes ownership of the desktop, so the reference is good only while the
        // activator lives, which is to the end of this pass.
        auto owned = std::make_unique<FakeDesktop>();
        FakeDesktop& desktop = *owned;
        desktop.windows = windows;
        desktop.lock = lock;
        // The callback is the toolkit's way of raising the window, and it must not run while there
        // is a window system to do it.
        WindowActivator activator(std::move(owned), [] { ADD_FAILURE(); });
        activator.CaptureMainWindow();
        activator.BringToFront();
        EXPECT_EQ(desktop.calls, calls);
    }
}

TEST(WindowActivatorTest, ToolkitRaisesTheWindowWhereThereIsNoWin32) {
    int raised = 0;
    WindowActivator activator(MakeNativeWindowSystem(), [&] { ++raised; });
    activator.CaptureMainWindow();
    activator.BringToFront();
    EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace keyfold
