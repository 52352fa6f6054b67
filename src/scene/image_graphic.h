#pragma once

#include <functional>

#include "scene/graphic.h"

class QPainter;

namespace keyfold {

/// A graphic that is painted at the display's own resolution. Qt's rectangles and images are rasterised
/// before the canvas is scaled, which leaves their edges ragged.
class ImageGraphic : public keyfold::Graphic {
    Q_OBJECT
    QML_ANONYMOUS
    /// How much of the graphic is drawn, from its left edge: 0 to 1.
    Q_PROPERTY(qreal fillAmount READ FillAmount WRITE SetFillAmount)

public:
    explicit ImageGraphic(QQuickItem* parent = nullptr);

    [[nodiscard]] qreal FillAmount() const { return fill_amount_; }
    void SetFillAmount(qreal amount);

protected:
    /// Paints into `bounds`, where one unit of the painter is one pixel and `scale` pixels are one canvas
    /// unit. Unless the graphic is turned, `bounds` lies on whole pixels.
    using Painting = std::function<void(QPainter& painter, const QRectF& bounds, qreal scale)>;

    /// How the graphic looks now. The result keeps no reference to it.
    [[nodiscard]] virtual Painting Capture() = 0;

    QSGNode* updatePaintNode(QSGNode* old_node, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& now, const QRectF& before) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    class RenderNode;

    qreal fill_amount_ = 1;
    /// Most graphics are never shown, so none is prepared for drawing before it is visible.
    bool put_off_ = false;
};

}  // namespace keyfold
