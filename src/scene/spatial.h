#pragma once

#include <optional>

#include <QQuickItem>
#include <QVector3D>

#include "scene/placement.h"

namespace keyfold {

/// The geometry of a node: an item with a pivot, which code can move, scale and turn with y pointing up.
///
/// Usually Qt's anchors and positioners lay it out. Moving it then shifts it from that place, so the layout
/// stays intact, and one that fills its parent rests at local position 0. Setting `anchorMin`, `anchorMax` or
/// `anchoredPosition` makes it follow its `Placement` instead.
class Spatial : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QPointF pivot READ Pivot WRITE SetPivot)
    Q_PROPERTY(QPointF anchorMin READ AnchorMin WRITE SetAnchorMin)
    Q_PROPERTY(QPointF anchorMax READ AnchorMax WRITE SetAnchorMax)
    Q_PROPERTY(QPointF anchoredPosition READ AnchoredPosition WRITE SetAnchoredPosition)
    Q_PROPERTY(QSizeF sizeDelta READ SizeDelta WRITE SetSizeDelta)

public:
    using QQuickItem::QQuickItem;

    [[nodiscard]] QPointF Pivot() const { return pivot_; }
    [[nodiscard]] QPointF AnchorMin() const { return CurrentPlacement().anchor_min; }
    [[nodiscard]] QPointF AnchorMax() const { return CurrentPlacement().anchor_max; }
    [[nodiscard]] QPointF AnchoredPosition() const { return CurrentPlacement().anchored_position; }
    /// The size itself, for an item that Qt lays out.
    [[nodiscard]] QSizeF SizeDelta() const { return CurrentPlacement().size_delta; }
    void SetPivot(QPointF pivot);
    void SetAnchorMin(QPointF anchor) { SetPlacement(&Placement::anchor_min, anchor); }
    void SetAnchorMax(QPointF anchor) { SetPlacement(&Placement::anchor_max, anchor); }
    void SetAnchoredPosition(QPointF position) { SetPlacement(&Placement::anchored_position, position); }
    void SetSizeDelta(QSizeF size_delta);

    /// The pivot's distance from the parent's pivot. The z of a position or a scale is kept but draws
    /// nothing.
    [[nodiscard]] QVector3D LocalPosition() const;
    [[nodiscard]] QVector3D LocalScale() const { return scale_; }
    /// Degrees; a positive z turns counter-clockwise.
    [[nodiscard]] QVector3D LocalEulerAngles() const { return angles_; }
    void SetLocalPosition(QVector3D position);
    void SetLocalScale(QVector3D scale);
    void SetLocalEulerAngles(QVector3D angles);

    /// The pivot in canvas units, from the canvas's bottom left corner.
    [[nodiscard]] QVector3D WorldPosition() const;
    void SetWorldPosition(QVector3D position);
    /// The product of this item's local scale and those of its ancestors below the canvas.
    [[nodiscard]] QVector3D WorldScale() const;

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& now, const QRectF& before) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    class Transform;

    [[nodiscard]] QSizeF ParentSize() const;
    [[nodiscard]] QPointF PivotInParent() const;
    [[nodiscard]] const QQuickItem& Canvas() const;
    [[nodiscard]] Placement CurrentPlacement() const;
    void SetPlacement(QPointF Placement::*member, QPointF value);
    void FollowParent();
    void Place();
    void MovePivotBy(QPointF distance);
    void UpdateTransform();

    QPointF pivot_{0.5, 0.5};
    std::optional<Placement> placement_;
    std::optional<QSizeF> declared_size_delta_;
    QMetaObject::Connection parent_width_;
    QMetaObject::Connection parent_height_;

    QPointF shift_;
    float depth_ = 0;
    QVector3D scale_{1, 1, 1};
    QVector3D angles_;
    Transform* transform_ = nullptr;
};

}  // namespace keyfold
