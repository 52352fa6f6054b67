/*
 * Copies the box's look into a function that paints it later, without going back to the item, as
 * an outline, a rounded shape or a plain rectangle.
 */
#include "scene/box.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

namespace keyfold {

Box::Box(QQuickItem* parent) : ImageGraphic(parent) {
    connect(this, &Box::shapeChanged, this, &QQuickItem::update);
}

ImageGraphic::Painting Box::Capture() {
    return [color = Color(), fill = FillAmount(), radius = radius_, outline = outline_](
               QPainter& painter, QRectF bounds, qreal scale) {
        bounds.setWidth(bounds.width() * fill);
        // A corner is at most half the shorter side, measured after the fill has cut the width:
        // radius 15 on 40 by 20 gives 10.
        const qreal corner = std::min({radius * scale, bounds.width() / 2, bounds.height() / 2});
        if (outline > 0) {
            // A pen paints to both sides of its path, so the path moves inwards by half the line's
            // width. The line is at least one pixel wide: 0.4 rounds to 0 and becomes 1.
            const qreal inset = std::max(std::round(outline * scale), 1.0) / 2;
            painter.setPen(QPen(color, 2 * inset));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(bounds.adjusted(inset, inset, -inset, -inset), corner - inset,
                                    corner - inset);
        } else if (corner > 0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            painter.drawRoundedRect(bounds, corner, corner);
        } else {
            painter.fillRect(bounds, color);
        }
    };
}

}  // namespace keyfold
