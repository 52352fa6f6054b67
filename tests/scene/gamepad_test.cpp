/*
 * Writes device lists like those of the Linux input system to a file and checks that only button
 * sets of pads and joysticks count as a gamepad.
 */
#include "scene/gamepad.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "tests/support/temp_folder.h"

namespace keyfold {
namespace {

TEST(Gamepad, IsToldFromOtherDevicesByItsButtons) {
    const std::string desk =
        "N: Name=\"Keyboard\"\nB: KEY=402000000 3803078f800d001 feffffdfffefffff fffffffffffffffe\n\n"
        "N: Name=\"Mouse\"\nB: KEY=1f0000 0 0 0 0\n\n"
        "N: Name=\"Touchpad\"\nB: KEY=e520 10000 0 0 0 0\nB: ABS=2e0800000000003\n\n";
    const TempFolder folder;
    const auto has_pad = [&](const std::string& list) {
        Files::WriteAtomically(folder / "devices", AsBytes(list));
        return Gamepad::IsAnyPluggedIn(folder / "devices");
    };
    EXPECT_FALSE(has_pad(desk));
    // The pad follows the whole desk list, so devices that do not match must not end the search.
    EXPECT_TRUE(has_pad(desk + "N: Name=\"Pad\"\nB: KEY=7cdb000000000000 0 0 0 0\n"));
    EXPECT_TRUE(has_pad(desk + "N: Name=\"Stick\"\nB: KEY=fff00000000 0 0 0 0\n"));
    // Without a readable list the answer is yes: a pad is ruled out only by a list that shows
    // none.
    EXPECT_TRUE(Gamepad::IsAnyPluggedIn(folder / "no list"));
}

}  // namespace
}  // namespace keyfold
