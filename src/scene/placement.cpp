/*
 * Converts between a rectangle with y down and its anchored description with y up.
 */
#include "scene/placement.h"

namespace keyfold {

Placement Placement::Of(const QRectF& geometry, QPointF pivot, QSizeF parent) {
    Placement placement{.size_delta = geometry.size()};
    // The anchored position is still zero here, so the difference in corners is exactly the
    // distance to store.
    placement.anchored_position = FlipY(geometry.topLeft() - placement.Geometry(pivot, parent).topLeft());
    return placement;
}

QRectF Placement::Geometry(QPointF pivot, QSizeF parent) const {
    const QPointF span = anchor_max - anchor_min;
    const QSizeF size = QSizeF(span.x() * parent.width(), span.y() * parent.height()) + size_delta;
    const QPointF anchor = anchor_min + QPointF(span.x() * pivot.x(), span.y() * pivot.y());
    // With the default anchors, a centred pivot, a parent of 200 by 100 and a size of 40 by 20,
    // the corner is (100, 50) - (20, 10) = (80, 40). An anchored y of 10 lifts it to (80, 30).
    return {PointAt(anchor, parent) + FlipY(anchored_position) - PointAt(pivot, size), size};
}

}  // namespace keyfold
