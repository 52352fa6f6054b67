#pragma once

#include "scene/component.h"

namespace keyfold {

/// A view that hears the pointer's primary button. With `activeFocusOnTab` it takes part in the tab order,
/// and Space or Return clicks it. Every down is followed by an up and every enter by an exit, also when a
/// scroll view takes over the drag or the view stops taking input. A double click that began elsewhere is
/// no click: its first half has put this view under the pointer, and the user has not seen it yet.
class Pressable : public keyfold::View {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit Pressable(QQuickItem* parent = nullptr);

    /// A click from the keyboard or from assistive technology. Ignored unless the view takes input.
    Q_INVOKABLE void activate();

protected:
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}
    virtual void OnPointerClick() {}

    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    void SetDown(bool down);
    void SetHovered(bool hovered);

    bool down_ = false;
    bool hovered_ = false;
    /// The time stamps of the last two presses that came here.
    quint64 last_press_ = 0;
    quint64 press_before_ = 0;
};

}  // namespace keyfold
