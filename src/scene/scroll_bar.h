#pragma once

#include "scene/node.h"

namespace keyfold {

class Box;
class ScrollView;

/// The bar along the right or bottom edge of a scroll view, there while the content does not fit. Its handle
/// can be dragged, and a press beside the handle brings it under the pointer.
class ScrollBar final : public keyfold::Node {
    Q_OBJECT

public:
    explicit ScrollBar(ScrollView& view);

    /// Whatever its alpha, the bar shows under the pointer.
    [[nodiscard]] qreal Alpha() const { return alpha_; }
    void SetAlpha(qreal alpha);

    /// Follows the view's size and offset.
    void Arrange();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;

private:
    [[nodiscard]] qreal HandleLength() const;
    /// How far the handle can move, and how far it has.
    [[nodiscard]] qreal Travel() const;
    [[nodiscard]] qreal HandleStart() const;
    [[nodiscard]] qreal OnTrack(const QMouseEvent& event) const;
    void RefreshLook();

    ScrollView& view_;
    Box* handle_;
    qreal alpha_ = 1;
    bool hovered_ = false;
    /// Where the handle is held, from its start.
    std::optional<qreal> grip_;
};

}  // namespace keyfold
