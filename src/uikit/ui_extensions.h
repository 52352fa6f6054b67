#pragma once

#include <array>

#include "scene/behaviour.h"
#include "scene/picture.h"

namespace keyfold {

enum class PivotPreset {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
};

enum class AnchorPreset {
    TopLeft,
    TopCenter,
    TopRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    BottomLeft,
    BottomCenter,
    BottomRight,
    Unchanged,
    StretchLeft,
    StretchRight,
    StretchCenter,
    StretchTop,
    StretchMiddle,
    StretchBottom,
    StretchAll,
};

}  // namespace keyfold

/// Shorthands for colours, sizes, anchors and routine handles.
namespace keyfold::UiExtensions {

/// Each setter keeps the channels that it does not name.
[[nodiscard]] QColor GetColor(const Graphic& graphic);
void SetAlpha(Graphic& graphic, float alpha);
void SetRgb(Graphic& graphic, float r, float g, float b);
void SetRgbColor(Graphic& graphic, const QColor& color);
/// A full channel is 256 here, not 255.
void SetRgb256(Graphic& graphic, int r, int g, int b);
[[nodiscard]] std::array<int, 3> GetRgb256(const Graphic& graphic);

/// Gives the picture its sprite's own size, or 100 by 100 when it has none.
void FitSpriteSize(Picture& picture);
void SetImageSize(Graphic& graphic, qreal width, qreal height);
/// Gives `target` the rotation, position, scale, anchors, size and pivot of `source`.
void CopyGeometry(const Spatial& source, Spatial& target);

/// The size delta where that is above 0, else the actual size.
[[nodiscard]] qreal GetWidth(const Spatial& item);
[[nodiscard]] qreal GetHeight(const Spatial& item);
/// These read and write the size delta.
[[nodiscard]] QSizeF GetSize(const Spatial& item);
void SetSize(Spatial& item, QSizeF size);
void SetWidth(Spatial& item, qreal width);
void SetHeight(Spatial& item, qreal height);

/// Sets the anchored position to (`x`, `y`) and the anchors to the preset.
void SetAnchorPreset(Spatial& item, AnchorPreset preset, int x, int y);
void SetPivotPreset(Spatial& item, PivotPreset preset);

void RestartCoroutine(Behaviour& host, RoutineHandle& handle, Routine routine);
void StopCoroutineHandle(RoutineHandle& handle);

template <class Collection>
[[nodiscard]] bool IsNullOrEmpty(const Collection* collection) {
    return collection == nullptr || std::empty(*collection);
}

}  // namespace keyfold::UiExtensions
