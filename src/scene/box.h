#pragma once

#include "scene/image_graphic.h"

namespace keyfold {

/// A rectangle with rounded corners.
class Box : public keyfold::ImageGraphic {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal radius MEMBER radius_ NOTIFY shapeChanged)
    /// Above 0, only a line of this width is drawn, along the inside of the edge.
    Q_PROPERTY(qreal outline MEMBER outline_ NOTIFY shapeChanged)

public:
    explicit Box(QQuickItem* parent = nullptr);

Q_SIGNALS:
    void shapeChanged();

private:
    [[nodiscard]] Painting Capture() override;

    qreal radius_ = 0;
    qreal outline_ = 0;
};

}  // namespace keyfold
