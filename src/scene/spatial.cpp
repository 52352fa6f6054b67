/*
 * Lays an item out in one of two ways. With a placement, Place works out position and size from
 * the parent's size, and runs again when that changes. Without one, the position from Qt's layout
 * stands, and moves collect in shift_, which the transform draws together with the turn and the
 * scale. Setting an anchor switches an item to the first way. Positions have y up outside and y
 * down inside, so they are flipped on the way in and out.
 */
#include "scene/spatial.h"

#include <QMatrix4x4>

namespace keyfold {

class Spatial::Transform final : public QQuickTransform {
public:
    explicit Transform(Spatial& item) : QQuickTransform(&item), item_(item) { appendToItem(&item); }

    void applyTo(QMatrix4x4* matrix) const override {
        // The last call acts on a point first: the pivot goes to the origin, then come the scale,
        // the turns about z, x and y, and the way back plus the shift. The pivot therefore stays
        // put while the item turns or grows.
        const QVector3D pivot(PointAt(item_.pivot_, item_.size()));
        matrix->translate(pivot + QVector3D(item_.shift_));
        matrix->rotate(item_.angles_.y(), 0, 1, 0);
        matrix->rotate(item_.angles_.x(), 1, 0, 0);
        matrix->rotate(-item_.angles_.z(), 0, 0, 1);
        matrix->scale(item_.scale_.x(), item_.scale_.y());
        matrix->translate(-pivot);
    }

    using QQuickTransform::update;

private:
    const Spatial& item_;
};

void Spatial::SetPivot(QPointF pivot) {
    pivot_ = pivot;
    Place();
    if (transform_ != nullptr)
        transform_->update();
}

void Spatial::SetSizeDelta(QSizeF size_delta) {
    if (!isComponentComplete()) {
        // Whether the scene file also sets an anchor is not known yet.
        declared_size_delta_ = size_delta;
    } else if (placement_) {
        placement_->size_delta = size_delta;
        Place();
    } else {
        // A side that stays as it is goes on following its implicit size.
        if (size_delta.width() != width())
            setWidth(size_delta.width());
        if (size_delta.height() != height())
            setHeight(size_delta.height());
    }
}

QVector3D Spatial::LocalPosition() const {
    const auto* parent = qobject_cast<const Spatial*>(parentItem());
    // A parent that is no Spatial counts as having its pivot in the centre. With centred pivots, a
    // 50 by 50 item in the top left corner of a 200 by 100 parent is at (-75, 25).
    const QPointF origin = PointAt(parent != nullptr ? parent->pivot_ : QPointF(0.5, 0.5), ParentSize());
    return {QVector2D(FlipY(PivotInParent() - origin)), depth_};
}

void Spatial::SetLocalPosition(QVector3D position) {
    depth_ = position.z();
    MovePivotBy(FlipY((position - LocalPosition()).toPointF()));
}

void Spatial::SetLocalScale(QVector3D scale) {
    if (std::exchange(scale_, scale) != scale)
        UpdateTransform();
}

void Spatial::SetLocalEulerAngles(QVector3D angles) {
    if (std::exchange(angles_, angles) != angles)
        UpdateTransform();
}

QVector3D Spatial::WorldPosition() const {
    const QPointF point = mapToItem(&Canvas(), PointAt(pivot_, size()));
    // Measured from the bottom edge: on a canvas 1000 high, a point 300 below the top has y 700.
    // The depth is the item's own, not a sum over its ancestors.
    return {QVector2D(FlipY(point - QPointF(0, Canvas().height()))), depth_};
}

void Spatial::SetWorldPosition(QVector3D position) {
    depth_ = position.z();
    const QPointF point = FlipY(position.toPointF()) + QPointF(0, Canvas().height());
    MovePivotBy(Canvas().mapToItem(parentItem(), point) - PivotInParent());
}

QVector3D Spatial::WorldScale() const {
    QVector3D scale(1, 1, 1);
    for (const QQuickItem* item = this; item != nullptr; item = item->parentItem()) {
        // Only scale_ counts, so what setScale sets, such as the stage's fit of the canvas to the
        // window, is left out.
        if (const auto* spatial = qobject_cast<const Spatial*>(item))
            scale *= spatial->scale_;
    }
    return scale;
}

void Spatial::componentComplete() {
    QQuickItem::componentComplete();
    if (declared_size_delta_)
        SetSizeDelta(*declared_size_delta_);
    // Place does nothing before completion, so a placement set by the scene file first takes
    // effect here.
    FollowParent();
}

void Spatial::geometryChange(const QRectF& now, const QRectF& before) {
    QQuickItem::geometryChange(now, before);
    if (transform_ != nullptr && now.size() != before.size())
        transform_->update();
}

void Spatial::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    if (change == ItemParentHasChanged)
        FollowParent();
}

QSizeF Spatial::ParentSize() const {
    return parentItem() != nullptr ? parentItem()->size() : QSizeF(0, 0);
}

QPointF Spatial::PivotInParent() const {
    return position() + PointAt(pivot_, size()) + shift_;
}

const QQuickItem& Spatial::Canvas() const {
    const QQuickItem* outermost = this;
    for (const QQuickItem* item = this; item != nullptr; item = item->parentItem()) {
        if (qobject_cast<const Spatial*>(item) != nullptr)
            outermost = item;
    }
    return *outermost;
}

Placement Spatial::CurrentPlacement() const {
    if (placement_ || !isComponentComplete())
        return placement_.value_or(Placement());
    // The shift is included, so changing one member starts from where the item is seen now.
    return Placement::Of(QRectF(position() + shift_, size()), pivot_, ParentSize());
}

void Spatial::SetPlacement(QPointF Placement::*member, QPointF value) {
    placement_ = CurrentPlacement();
    (*placement_).*member = value;
    // After completion the new placement already contains the shift, which would count twice if it
    // stayed. It must be cleared after CurrentPlacement has read it.
    if (!std::exchange(shift_, {}).isNull())
        UpdateTransform();
    FollowParent();
}

void Spatial::FollowParent() {
    // This runs again for each anchor set and each new parent; without the disconnects, calls
    // would pile up and an old parent would still be followed.
    disconnect(parent_width_);
    disconnect(parent_height_);
    if (!placement_ || parentItem() == nullptr)
        return;
    parent_width_ = connect(parentItem(), &QQuickItem::widthChanged, this, &Spatial::Place);
    parent_height_ = connect(parentItem(), &QQuickItem::heightChanged, this, &Spatial::Place);
    Place();
}

void Spatial::Place() {
    if (!placement_ || !isComponentComplete())
        return;
    const QRectF geometry = placement_->Geometry(pivot_, ParentSize());
    setPosition(geometry.topLeft());
    setSize(geometry.size());
}

void Spatial::MovePivotBy(QPointF distance) {
    if (distance.isNull())
        return;
    if (placement_) {
        // Kept in the placement, because the next Place would overwrite a position set directly.
        placement_->anchored_position += FlipY(distance);
        Place();
    } else {
        shift_ += distance;
        UpdateTransform();
    }
}

void Spatial::UpdateTransform() {
    if (transform_ == nullptr)
        transform_ = new Transform(*this);
    transform_->update();
}

}  // namespace keyfold
