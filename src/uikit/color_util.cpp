#include "uikit/color_util.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace keyfold::ColorUtil {
namespace {

constexpr float kChannelMax = 255;
constexpr int kChannelBits = 8;
constexpr float kPercent = 100;
constexpr int kFullTurn = 360;
constexpr float kSector = 60;

int ToByte(float channel) {
    return static_cast<int>(std::lround(channel * kChannelMax));
}

bool IsPercentage(float number) {
    return number >= 0 && number <= kPercent;
}

}  // namespace

int ToRgbInt(const QColor& color) {
    return ToByte(color.redF()) << 2 * kChannelBits | ToByte(color.greenF()) << kChannelBits |
           ToByte(color.blueF());
}

QColor FromRgbInt(int rgb) {
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

QColor FromRgb255(int r, int g, int b) {
    return QColor::fromRgbF(r / kChannelMax, g / kChannelMax, b / kChannelMax);
}

QColor ShiftHue(const QColor& color, int degrees) {
    const Hsv hsv = RgbToHsv(color.redF(), color.greenF(), color.blueF());
    const int hue = (hsv.hue + degrees % kFullTurn + kFullTurn) % kFullTurn;
    const Rgb rgb = HsvToRgb(hue, hsv.saturation, hsv.value);
    return QColor::fromRgbF(rgb.r, rgb.g, rgb.b);
}

Rgb HsvToRgb(float hue, float saturation, float value) {
    if (!(hue >= 0 && hue < kFullTurn && IsPercentage(saturation) && IsPercentage(value)))
        return {};
    const float s = saturation / kPercent;
    const float high = value / kPercent;
    const float sector = std::floor(hue / kSector);
    const float within = hue / kSector - sector;
    const float low = (1 - s) * high;
    const float falling = (1 - within * s) * high;
    const float rising = (1 - (1 - within) * s) * high;
    const std::array sectors{Rgb{high, rising, low},  Rgb{falling, high, low}, Rgb{low, high, rising},
                             Rgb{low, falling, high}, Rgb{rising, low, high},  Rgb{high, low, falling}};
    return sectors[static_cast<std::size_t>(sector) % sectors.size()];
}

Hsv RgbToHsv(float r, float g, float b) {
    const auto [low, high] = std::minmax({r, g, b});
    if (low < 0 || high > 1)
        return {};
    const int value = static_cast<int>(high * kPercent);
    if (low == high)
        return {.value = value};

    const float spread = high - low;
    float hue = high == r   ? (g - b) * kSector / spread
                : high == g ? (b - r) * kSector / spread + 2 * kSector
                            : (r - g) * kSector / spread + 4 * kSector;
    if (hue < 0)
        hue += kFullTurn;
    return {static_cast<int>(std::lrint(hue)) % kFullTurn, static_cast<int>(spread / high * kPercent), value};
}

}  // namespace keyfold::ColorUtil
