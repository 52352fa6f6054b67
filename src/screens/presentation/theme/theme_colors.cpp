#include "screens/presentation/theme/theme_colors.h"

#include <QQuickWindow>

#include "scene/graphic.h"
#include "uikit/color_util.h"

namespace keyfold {
namespace {

constexpr int kWindowRgb = 0xFFFFFF;

}  // namespace

const std::map<int, int>& ThemeColors::SwapTable() {
    static const std::map<int, int> table{
        {0x323232, 0xDBDBDB}, {0x616161, 0xDBDBDB}, {0x6DBCF3, 0x6DBCF3}, {0xFF6609, 0xF3B56E},
        {0x767676, 0xCBCBCB}, {0x3A3A3A, 0xD4D4D4}, {0xD9D9D9, 0x252525}, {0xCBCBCB, 0x616161},
        {0x9C9C9C, 0xA8A8A8}, {0xFFFFFF, 0x373737}, {0xFBFBFF, 0x444444}, {0x6C6C6C, 0xCFCFCF},
        {0x4EB5FE, 0x4EB5FE}, {0xD4D4D4, 0x515151}, {0xEBF8FF, 0x313131}, {0xCEEBFF, 0x48708C},
        {0x5F6CA6, 0xAFBFDB}, {0xB3DAFB, 0xB3DAFB}, {0x8E8E8E, 0x5B5B5B}, {0x9A9A9A, 0x4B4B4B},
        {0xFE604E, 0xFE604E}, {0x606060, 0x919191}, {0xCEEBFE, 0x83AECB}, {0x008BFF, 0x59A7E7},
        {0xF0F0F0, 0x252525}, {0xE9EBF5, 0x555555}, {0x898989, 0xC6C6C6}, {0x686868, 0xCDCDCD},
        {0xF2F4FF, 0x4B4C50}, {0xCDD3F5, 0x606676}, {0xB4B4B4, 0xB4B4B4}, {0x848484, 0xD7D7D7},
        {0xF5F7FF, 0x2F3033}, {0x868BEE, 0x9A9EF1}, {0xFFF2F5, 0x353131}, {0xE34E4E, 0xE3AAAA},
    };
    return table;
}

int ThemeColors::ResolveRgbInt(bool dark, int rgb) {
    return dark && SwapTable().contains(rgb) ? SwapTable().at(rgb) : rgb;
}

QColor ThemeColors::ResolveRgb(bool dark, int rgb) {
    return ColorUtil::FromRgbInt(ResolveRgbInt(dark, rgb));
}

QColor ThemeColors::ResolveWithAlpha(int rgb, float alpha) const {
    QColor color = ResolveOpaque(rgb);
    color.setAlphaF(alpha);
    return color;
}

QColor ThemeColors::Resolve(const QColor& color) const {
    return ResolveOpaque(ColorUtil::ToRgbInt(color));
}

void ThemeColors::RegisterImage(Graphic& image, int rgb) {
    if (graphics_.contains(&image))
        return;
    const auto forget = [this, graphic = &image] { graphics_.erase(graphic); };
    graphics_[&image] = {rgb, QObject::connect(&image, &QObject::destroyed, &connections_, forget)};
}

bool ThemeColors::UnregisterImage(Graphic& image) {
    const auto registered = graphics_.extract(&image);
    if (registered)
        QObject::disconnect(registered.mapped().on_destroyed);
    return !registered.empty();
}

void ThemeColors::ApplyImage(Graphic& image) const {
    if (const auto registered = graphics_.find(&image); registered != graphics_.end())
        image.SetColor(ResolveWithAlpha(registered->second.rgb, image.Color().alphaF()));
}

void ThemeColors::ApplyAll() const {
    window_.setColor(ResolveOpaque(kWindowRgb));
    for (const auto& [graphic, registration] : graphics_)
        ApplyImage(*graphic);
}

void ThemeColors::Recolor(Graphic& graphic, int rgb) {
    RegisterImage(graphic, rgb);
    graphics_.at(&graphic).rgb = rgb;
    ApplyImage(graphic);
}

QColor ThemeColors::RestingColor(Graphic& graphic) const {
    const auto registered = graphics_.find(&graphic);
    return registered != graphics_.end() ? ResolveOpaque(registered->second.rgb) : Resolve(graphic.Color());
}

}  // namespace keyfold
