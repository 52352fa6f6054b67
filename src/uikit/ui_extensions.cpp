#include "uikit/ui_extensions.h"

#include <optional>

namespace keyfold::UiExtensions {
namespace {

constexpr float kChannelSteps = 256;
/// A colour keeps 16 bits a channel, so it may lie this far below the value that it was given.
constexpr float kChannelTolerance = 0.5F / 0xFFFF;
constexpr QSizeF kSizeWithoutSprite(100, 100);

/// In the order of `PivotPreset`, with which `AnchorPreset` begins.
constexpr std::array<QPointF, 9> kPresetPoints{
    {{0, 1}, {0.5, 1}, {1, 1}, {0, 0.5}, {0.5, 0.5}, {1, 0.5}, {0, 0}, {0.5, 0}, {1, 0}}};

struct Anchors {
    QPointF min;
    QPointF max;
};

/// From `AnchorPreset::StretchLeft` on.
constexpr std::array<Anchors, 7> kStretches{{
    {{0, 0}, {0, 1}},
    {{1, 0}, {1, 1}},
    {{0.5, 0}, {0.5, 1}},
    {{0, 1}, {1, 1}},
    {{0, 0.5}, {1, 0.5}},
    {{0, 0}, {1, 0}},
    {{0, 0}, {1, 1}},
}};

std::optional<Anchors> AnchorsOf(AnchorPreset preset) {
    const auto index = static_cast<std::size_t>(preset);
    if (index < kPresetPoints.size())
        return Anchors{kPresetPoints[index], kPresetPoints[index]};
    if (preset >= AnchorPreset::StretchLeft && preset <= AnchorPreset::StretchAll)
        return kStretches[index - static_cast<std::size_t>(AnchorPreset::StretchLeft)];
    return std::nullopt;
}

int ToSteps(float channel) {
    return static_cast<int>((channel + kChannelTolerance) * kChannelSteps);
}

}  // namespace

QColor GetColor(const Graphic& graphic) {
    return graphic.Color();
}

void SetAlpha(Graphic& graphic, float alpha) {
    QColor color = graphic.Color();
    color.setAlphaF(alpha);
    graphic.SetColor(color);
}

void SetRgb(Graphic& graphic, float r, float g, float b) {
    graphic.SetColor(QColor::fromRgbF(r, g, b, graphic.Color().alphaF()));
}

void SetRgbColor(Graphic& graphic, const QColor& color) {
    SetRgb(graphic, color.redF(), color.greenF(), color.blueF());
}

void SetRgb256(Graphic& graphic, int r, int g, int b) {
    SetRgb(graphic, r / kChannelSteps, g / kChannelSteps, b / kChannelSteps);
}

std::array<int, 3> GetRgb256(const Graphic& graphic) {
    const QColor color = graphic.Color();
    return {ToSteps(color.redF()), ToSteps(color.greenF()), ToSteps(color.blueF())};
}

void FitSpriteSize(Picture& picture) {
    picture.SetSizeDelta(picture.GetSprite() ? picture.GetSprite().Size() : kSizeWithoutSprite);
}

void SetImageSize(Graphic& graphic, qreal width, qreal height) {
    graphic.SetSizeDelta({width, height});
}

void CopyGeometry(const Spatial& source, Spatial& target) {
    target.SetLocalEulerAngles(source.LocalEulerAngles());
    target.SetLocalPosition(source.LocalPosition());
    target.SetLocalScale(source.LocalScale());
    target.SetAnchorMin(source.AnchorMin());
    target.SetAnchorMax(source.AnchorMax());
    target.SetAnchoredPosition(source.AnchoredPosition());
    target.SetSizeDelta(source.SizeDelta());
    target.SetPivot(source.Pivot());
}

qreal GetWidth(const Spatial& item) {
    const qreal delta = item.SizeDelta().width();
    return delta > 0 ? delta : item.width();
}

qreal GetHeight(const Spatial& item) {
    const qreal delta = item.SizeDelta().height();
    return delta > 0 ? delta : item.height();
}

QSizeF GetSize(const Spatial& item) {
    return item.SizeDelta();
}

void SetSize(Spatial& item, QSizeF size) {
    item.SetSizeDelta(size);
}

void SetWidth(Spatial& item, qreal width) {
    item.SetSizeDelta({width, item.SizeDelta().height()});
}

void SetHeight(Spatial& item, qreal height) {
    item.SetSizeDelta({item.SizeDelta().width(), height});
}

void SetAnchorPreset(Spatial& item, AnchorPreset preset, int x, int y) {
    item.SetAnchoredPosition(QPointF(x, y));
    if (const std::optional<Anchors> anchors = AnchorsOf(preset)) {
        item.SetAnchorMin(anchors->min);
        item.SetAnchorMax(anchors->max);
    }
}

void SetPivotPreset(Spatial& item, PivotPreset preset) {
    if (const auto index = static_cast<std::size_t>(preset); index < kPresetPoints.size())
        item.SetPivot(kPresetPoints[index]);
}

void RestartCoroutine(Behaviour& host, RoutineHandle& handle, Routine routine) {
    host.RestartRoutine(handle, std::move(routine));
}

void StopCoroutineHandle(RoutineHandle& handle) {
    handle.Stop();
}

}  // namespace keyfold::UiExtensions
