#pragma once

#include "scene/image_graphic.h"
#include "uikit/color_util.h"
#include "vault/password_util.h"

/// What all inputs for a new password share. A score is one of `PasswordUtil::Score`.
namespace keyfold::PasswordStrength {

/// The lowest score of each band above the weakest.
inline constexpr int kWeak = 20;
inline constexpr int kFair = 40;
inline constexpr int kStrong = 55;

/// From red through yellow and green to blue, the same in both themes.
[[nodiscard]] inline QColor Color(int score) {
    constexpr int kWeakestRgb = 0xF17E7E;
    constexpr int kHueRange = 212;
    return ColorUtil::ShiftHue(ColorUtil::FromRgbInt(kWeakestRgb),
                               score * kHueRange / PasswordUtil::kBestScore);
}

/// Fills and colours a bar.
inline void ShowOn(ImageGraphic& bar, int score) {
    bar.SetColor(Color(score));
    bar.SetFillAmount(static_cast<qreal>(score) / PasswordUtil::kBestScore);
}

/// For `TextField::AddFilter`: lets printable ASCII pass.
[[nodiscard]] inline bool FilterChar(char32_t character) {
    return PasswordUtil::IsPrintableAscii(character);
}

}  // namespace keyfold::PasswordStrength
