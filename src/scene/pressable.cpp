/*
 * Turns mouse, hover and key events into paired down and up, enter and exit hooks, and into
 * clicks. Two flags hold the state, and a hook runs only when its flag changes, so repeated
 * endings do no harm.
 */
#include "scene/pressable.h"

#include <QCursor>
#include <QGuiApplication>
#include <QStyleHints>

namespace keyfold {

Pressable::Pressable(QQuickItem* parent) : View(parent) {
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    setCursor(Qt::PointingHandCursor);
}

void Pressable::activate() {
    if (IsRunning() && TakesInput())
        OnPointerClick();
}

void Pressable::mousePressEvent(QMouseEvent* event) {
    press_before_ = std::exchange(last_press_, event->timestamp());
    SetDown(true);
}

void Pressable::mouseDoubleClickEvent(QMouseEvent* /*event*/) {
    const auto interval = static_cast<quint64>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    // The second press has already passed through `mousePressEvent`. With an interval of 400,
    // presses at 1000 and 1200 stay down; if only the one at 1200 came here, the difference is too
    // large and the release will not click.
    if (last_press_ - press_before_ > interval)
        SetDown(false);
}

void Pressable::mouseReleaseEvent(QMouseEvent* event) {
    // Read before `SetDown` clears it. The up hook runs before the click.
    const bool clicked = down_ && contains(event->position());
    SetDown(false);
    if (clicked)
        activate();
}

void Pressable::mouseUngrabEvent() {
    SetDown(false);
}

void Pressable::hoverEnterEvent(QHoverEvent* /*event*/) {
    SetHovered(TakesInput());
}

void Pressable::hoverLeaveEvent(QHoverEvent* /*event*/) {
    SetHovered(false);
}

void Pressable::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Keys can also arrive from a focused child, hence the focus check. Ignored ones go on to the
    // parent; auto-repeat is consumed without a click.
    if (!hasActiveFocus() || (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter))
        event->ignore();
    else if (!event->isAutoRepeat())
        activate();
}

void Pressable::itemChange(ItemChange change, const ItemChangeData& data) {
    View::itemChange(change, data);
    // A disabled item can no longer count on a release or a leave event, so both states are closed
    // here.
    if (change == ItemEnabledHasChanged && !data.boolValue) {
        SetDown(false);
        SetHovered(false);
    }
}

void Pressable::SetDown(bool down) {
    if (std::exchange(down_, down) == down)
        return;
    if (down)
        OnPointerDown();
    else
        OnPointerUp();
}

void Pressable::SetHovered(bool hovered) {
    if (std::exchange(hovered_, hovered) == hovered)
        return;
    if (hovered)
        OnPointerEnter();
    else
        OnPointerExit();
}

}  // namespace keyfold
