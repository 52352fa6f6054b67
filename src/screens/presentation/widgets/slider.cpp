/*
 * Turns pointer positions and key presses into a whole number. Every change of the value goes
 * through SetValue, which clamps it and signals only a real difference; a new maximum sends the
 * current value through it again.
 */
#include "screens/presentation/widgets/slider.h"

#include <algorithm>

#include <QCursor>

namespace keyfold {

Slider::Slider(QQuickItem* parent) : View(parent) {
    setAcceptedMouseButtons(Qt::LeftButton);
    setActiveFocusOnTab(true);
    setCursor(Qt::PointingHandCursor);
}

void Slider::SetMaximum(int maximum) {
    maximum_ = std::max(maximum, 1);
    Q_EMIT maximumChanged();
    SetValue(value_);
}

void Slider::SetValue(int value) {
    value = std::clamp(value, 0, maximum_);
    if (std::exchange(value_, value) != value)
        Q_EMIT valueChanged(value);
}

void Slider::mousePressEvent(QMouseEvent* event) {
    // Otherwise a scroll view around the slider would take over a drag that is not quite level.
    setKeepMouseGrab(true);
    mouseMoveEvent(event);
}

void Slider::mouseMoveEvent(QMouseEvent* event) {
    // With a width of 220, an inset of 10 and a maximum of 6, x = 110 gives 100 / 200 * 6 = 3. A
    // track without length is skipped, as it cannot be divided by.
    if (const qreal track = width() - 2 * inset_; track > 0)
        SetValue(qRound((event->position().x() - inset_) / track * maximum_));
}

void Slider::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        return SetValue(value_ - 1);
    case Qt::Key_Right:
    case Qt::Key_Up:
        return SetValue(value_ + 1);
    case Qt::Key_Home:
        return SetValue(0);
    case Qt::Key_End:
        return SetValue(maximum_);
    default:
        event->ignore();
    }
}

}  // namespace keyfold
