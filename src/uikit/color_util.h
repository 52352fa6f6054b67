#pragma once

#include <QColor>

namespace keyfold::ColorUtil {

/// Channels from 0 to 1.
struct Rgb {
    float r = 0;
    float g = 0;
    float b = 0;

    bool operator==(const Rgb&) const = default;
};

/// The hue in degrees, from 0 to 359; saturation and value in percent.
struct Hsv {
    int hue = 0;
    int saturation = 0;
    int value = 0;

    bool operator==(const Hsv&) const = default;
};

/// 0xRRGGBB; the alpha is left out.
[[nodiscard]] int ToRgbInt(const QColor& color);
/// These give opaque colours.
[[nodiscard]] QColor FromRgbInt(int rgb);
[[nodiscard]] QColor FromRgb255(int r, int g, int b);
[[nodiscard]] QColor ShiftHue(const QColor& color, int degrees);

/// Both give zeros when an argument is out of its range, as a hue of 360 is.
[[nodiscard]] Rgb HsvToRgb(float hue, float saturation, float value);
[[nodiscard]] Hsv RgbToHsv(float r, float g, float b);

}  // namespace keyfold::ColorUtil
