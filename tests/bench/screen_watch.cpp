/*
 * Watches the whole screen through the X Damage extension on a connection of its own. One damage
 * object on the root window reports drawing by any client. AwaitDrawing consumes such a report and
 * arms the object again, and the other two waits are loops around it. They share that one state,
 * so a drawing seen by one wait is not seen by the next.
 */
#include "tests/bench/screen_watch.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <stdexcept>

#include <poll.h>

namespace keyfold {
namespace {

using Stopwatch = std::chrono::steady_clock;

constexpr Duration kPatience = 1min;

// XCB hands out replies and events from malloc, to be freed by the receiver. A null answer stays
// null and can be tested.
template <class T>
auto Own(T* answer) {
    return std::unique_ptr<T, decltype(&std::free)>(answer, std::free);
}

}  // namespace

ScreenWatch::ScreenWatch(const char* display) : connection_(xcb_connect(display, nullptr), xcb_disconnect) {
    xcb_connection_t* x = connection_.get();
    // The extension expects each client to negotiate the version before its other requests.
    const auto version = xcb_damage_query_version(x, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION);
    if (!Own(xcb_damage_query_version_reply(x, version, nullptr)))
        throw std::runtime_error("the display does not report what is drawn");
    screen_ = *xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    damage_ = xcb_generate_id(x);
    // At this level an event comes when the damaged region stops being empty, and no more follow
    // until the region is emptied.
    xcb_damage_create(x, damage_, screen_.root, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    xcb_flush(x);
}

bool ScreenWatch::AwaitDrawing(Duration patience) {
    xcb_connection_t* x = connection_.get();
    const auto give_up = Stopwatch::now() + patience;
    while (!Own(xcb_poll_for_event(x))) {
        if (xcb_connection_has_error(x) != 0)
            throw std::runtime_error("the display has gone");
        // Rounded up: 0.4 ms left becomes 1 ms, whereas rounding down would give up too early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(give_up - Stopwatch::now());
        if (left <= 0ms)
            return false;
        pollfd socket{.fd = xcb_get_file_descriptor(x), .events = POLLIN};
        poll(&socket, 1, static_cast<int>(left.count()));
    }
    // Empties the region, without which no later drawing would be reported.
    xcb_damage_subtract(x, damage_, XCB_NONE, XCB_NONE);
    xcb_flush(x);
    return true;
}

void ScreenWatch::AwaitStillness(Duration duration) {
    const auto give_up = Stopwatch::now() + kPatience;
    while (AwaitDrawing(duration)) {
        if (Stopwatch::now() > give_up)
            throw std::runtime_error("the window never stops drawing");
    }
}

void ScreenWatch::AwaitPicture() {
    do {
        if (!AwaitDrawing(kPatience))
            throw std::runtime_error("no window has drawn anything");
    } while (IsBlank());
}

bool ScreenWatch::IsBlank() const {
    // Leaves out the unused top byte of a 32-bit pixel, so that the test for zero looks at colours
    // only.
    constexpr std::uint32_t kColourBits = 0xFFFFFF;
    // A window is either in the corner or centred, and tall enough to cross this line in both places.
    const auto middle = static_cast<std::int16_t>(screen_.height_in_pixels / 2);
    const auto request = xcb_get_image(connection_.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, screen_.root, 0, middle,
                                       screen_.width_in_pixels, 1, kColourBits);
    const auto line = Own(xcb_get_image_reply(connection_.get(), request, nullptr));
    if (!line)
        throw std::runtime_error("the screen cannot be read");
    const std::span bytes(xcb_get_image_data(line.get()), xcb_get_image_data_length(line.get()));
    return std::ranges::all_of(bytes, [](std::uint8_t byte) { return byte == 0; });
}

}  // namespace keyfold
