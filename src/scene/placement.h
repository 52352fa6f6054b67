#pragma once

#include <QPointF>
#include <QRectF>

namespace keyfold {

/// Where a rectangle lies in its parent. As everywhere in the scene's C++ interface, y points up.
struct Placement {
    /// Two points of the parent, as fractions of its size, to which the rectangle's corners are tied.
    QPointF anchor_min{0.5, 0.5};
    QPointF anchor_max{0.5, 0.5};
    /// The pivot's distance from its counterpart between the anchors.
    QPointF anchored_position;
    /// By how much the rectangle is larger than the span between the anchors.
    QSizeF size_delta{0, 0};

    /// The placement that keeps `geometry`, a rectangle in Qt's coordinates, where it is.
    [[nodiscard]] static Placement Of(const QRectF& geometry, QPointF pivot, QSizeF parent);

    /// The rectangle in Qt's coordinates.
    [[nodiscard]] QRectF Geometry(QPointF pivot, QSizeF parent) const;
};

/// The point at `fraction` of a rectangle of this size, in Qt's coordinates.
[[nodiscard]] inline QPointF PointAt(QPointF fraction, QSizeF size) {
    return {fraction.x() * size.width(), (1 - fraction.y()) * size.height()};
}

/// Turns a distance with y up into one with y down, and back.
[[nodiscard]] inline QPointF FlipY(QPointF distance) {
    return {distance.x(), -distance.y()};
}

}  // namespace keyfold
