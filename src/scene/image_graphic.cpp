/*
 * Paints an item with QPainter in the pixels of the display. updatePaintNode takes a Painting from
 * Capture, a snapshot of the look, and hands it with the size to a RenderNode, which runs it when
 * the renderer draws. Place, scale and turn are read from the node's matrix only then, so a new
 * look or size needs update() and a mere move does not. The painter is the one of Qt Quick's
 * software renderer, which the window has to use.
 */
#include "scene/image_graphic.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QQuickWindow>
#include <QSGRenderNode>

namespace keyfold {

class ImageGraphic::RenderNode final : public QSGRenderNode {
public:
    explicit RenderNode(QQuickWindow& window) : window_(window) {}

    void Set(Painting painting, QSizeF size) {
        painting_ = std::move(painting);
        size_ = size;
        markDirty(DirtyMaterial);
    }

    [[nodiscard]] RenderingFlags flags() const override { return BoundedRectRendering; }

    [[nodiscard]] QRectF rect() const override {
        // Room for the rounding to whole pixels, at the smallest scale of the canvas.
        constexpr qreal kMargin = 4;
        return QRectF({}, size_).adjusted(-kMargin, -kMargin, kMargin, kMargin);
    }

    void render(const RenderState* state) override {
        // The renderer also calls on a node that is clipped away altogether.
        if (state->clipRegion()->isEmpty())
            return;
        auto* painter = static_cast<QPainter*>(
            window_.rendererInterface()->getResource(&window_, QSGRendererInterface::PainterResource));
        // The painter is shared with the renderer and may still carry a transform, which would
        // shift the clip region set next.
        painter->resetTransform();
        painter->setClipRegion(*state->clipRegion());
        painter->setOpacity(inheritedOpacity());
        painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);

        const qreal density = painter->device()->devicePixelRatio();
        // Item units become window units and then device pixels. The painter applies the density
        // by itself, so from_pixels cancels it. With a canvas scale of 1.5 and a density of 2,
        // scale is 3 and an item 100 units wide gets 300 pixels.
        const QTransform to_pixels = matrix()->toTransform() * QTransform::fromScale(density, density);
        const QTransform from_pixels = QTransform::fromScale(1 / density, 1 / density);
        const qreal scale = std::hypot(to_pixels.m11(), to_pixels.m12());
        if (to_pixels.isRotating()) {
            // The size goes into the bounds and only the turn and the shift stay in the transform,
            // so one painter unit is still one pixel.
            painter->setTransform(QTransform::fromScale(1 / scale, 1 / scale) * to_pixels * from_pixels);
            painting_(*painter, QRectF({}, size_ * scale), scale);
        } else if (scale > 0) {
            painter->setTransform(from_pixels);
            painting_(*painter, OnWholePixels(to_pixels.mapRect(QRectF({}, size_))), scale);
        }
    }

private:
    /// Neighbours share their edges, except that a line keeps its thickness and a circle stays round.
    static QRectF OnWholePixels(const QRectF& exact) {
        constexpr qreal kThickestLine = 4;
        constexpr qreal kTolerance = 0.01;
        if (std::min(exact.width(), exact.height()) < kThickestLine ||
            std::abs(exact.width() - exact.height()) < kTolerance) {
            const QSize size = exact.size().toSize().expandedTo({1, 1});
            return QRect((exact.center() - QPointF(size.width(), size.height()) / 2).toPoint(), size);
        }
        // Rounding the edges rather than the size makes an item that ends at 50.4 and one that
        // starts there meet at 50, with no gap or overlap.
        const QPoint corner = exact.topLeft().toPoint();
        const QPoint extent = exact.bottomRight().toPoint() - corner;
        return QRect(corner, QSize(extent.x(), extent.y()));
    }

    QQuickWindow& window_;
    Painting painting_;
    QSizeF size_;
};

ImageGraphic::ImageGraphic(QQuickItem* parent) : Graphic(parent) {
    setFlag(ItemHasContents);
}

void ImageGraphic::SetFillAmount(qreal amount) {
    amount = std::clamp(amount, 0.0, 1.0);
    if (std::exchange(fill_amount_, amount) != amount)
        update();
}

QSGNode* ImageGraphic::updatePaintNode(QSGNode* old_node, UpdatePaintNodeData* /*data*/) {
    if (size().isEmpty() || fill_amount_ == 0 || Color().alpha() == 0) {
        delete old_node;
        return nullptr;
    }
    // An item that already has a node keeps it up to date even while hidden. For one without, the
    // flag makes itemChange ask again when the item is shown.
    put_off_ = old_node == nullptr && !isVisible();
    if (put_off_)
        return nullptr;
    auto* node = old_node != nullptr ? static_cast<RenderNode*>(old_node) : new RenderNode(*window());
    node->Set(Capture(), size());
    return node;
}

void ImageGraphic::geometryChange(const QRectF& now, const QRectF& before) {
    Graphic::geometryChange(now, before);
    if (now.size() != before.size())
        update();
}

void ImageGraphic::itemChange(ItemChange change, const ItemChangeData& data) {
    Graphic::itemChange(change, data);
    if (change == ItemVisibleHasChanged && std::exchange(put_off_, false))
        update();
}

}  // namespace keyfold
