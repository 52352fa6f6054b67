/*
 * Loads a sprite lazily and hands out a painting that carries copies of all it needs, so it can
 * draw without coming back to the item.
 */
#include "scene/picture.h"

#include <QPainter>

namespace keyfold {

void Picture::SetSource(const QString& source) {
    source_ = source;
    sprite_.reset();
    update();
}

const Sprite& Picture::GetSprite() const {
    if (!sprite_)
        sprite_ = source_.isEmpty() ? Sprite() : Sprite(source_);
    return *sprite_;
}

void Picture::SetSprite(Sprite sprite) {
    sprite_ = std::move(sprite);
    update();
}

ImageGraphic::Painting Picture::Capture() {
    // The tint is stripped of its alpha, which is applied once, as the painter's opacity.
    return [sprite = GetSprite(), tint = tinted_ ? QColor(Color().rgb()) : QColor(), alpha = Color().alphaF(),
            fill = FillAmount(), size = size(),
            pixels = QImage()](QPainter& painter, const QRectF& bounds, qreal scale) mutable {
        // Not taken from the bounds, whose size wavers by a pixel as the picture moves.
        const QSize wanted = (sprite.Size().scaled(size, Qt::KeepAspectRatio) * scale).toSize();
        // A 100 by 50 sprite in a 40 by 40 item at scale 2 is wanted at 80 by 40. The pixels stay
        // with the painting until that size changes.
        if (pixels.size() != wanted)
            pixels = sprite.Rasterise(wanted, tint);
        const QSizeF spare = (bounds.size() - wanted) / 2;
        painter.setOpacity(painter.opacity() * alpha);
        // The fill crops from the right without stretching: 0.25 of an 80 pixel wide drawing shows
        // its left 20 columns.
        painter.drawImage(bounds.topLeft() + QPointF(spare.width(), spare.height()).toPoint(), pixels,
                          QRectF(0, 0, wanted.width() * fill, wanted.height()));
    };
}

}  // namespace keyfold
