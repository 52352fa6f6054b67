#pragma once

#include <deque>
#include <optional>

#include "scene/component.h"

namespace keyfold {

class ScrollBar;

/// Shows part of its content, which the wheel, a drag and the scroll bar move along one axis. A drag glides
/// on after the release. The item that gets the keyboard focus, and its caret, are brought into view, clear
/// of what stands over the viewport's end.
///
///     ScrollView { contentLength: column.height; Column { id: column; width: parent.width } }
class ScrollView : public keyfold::View {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("DefaultProperty", "content")
    Q_PROPERTY(QQmlListProperty<QObject> content READ ContentList)
    Q_PROPERTY(qreal contentLength READ ContentLength WRITE SetContentLength)
    Q_PROPERTY(bool horizontal MEMBER horizontal_)
    /// How far from the viewport's end something floats over it, as the sync chip does.
    Q_PROPERTY(qreal coveredEnd MEMBER covered_end_)

public:
    explicit ScrollView(QQuickItem* parent = nullptr);

    [[nodiscard]] bool IsHorizontal() const { return horizontal_; }
    [[nodiscard]] ScrollBar& GetScrollBar() const { return *bar_; }

    [[nodiscard]] qreal ViewportLength() const { return horizontal_ ? width() : height(); }
    [[nodiscard]] qreal ContentLength() const { return content_length_; }
    void SetContentLength(qreal length);

    /// How much of the content lies before the viewport, from 0 to `MaxOffset`. Setting it ends a glide.
    [[nodiscard]] qreal Offset() const { return offset_; }
    [[nodiscard]] qreal MaxOffset() const;
    void SetOffset(qreal offset);

    /// From 0 at the left or the bottom to 1 at the right or the top; 0 while all the content fits.
    [[nodiscard]] qreal NormalizedPosition() const;
    void SetNormalizedPosition(qreal position);

    /// The change of the offset a second, during a glide.
    [[nodiscard]] qreal Velocity() const { return glide_.IsRunning() ? velocity_ : 0; }
    /// The part of its velocity that a glide has left after a second, clamped to 0..1.
    void SetDecelerationRate(qreal rate);

    /// Scrolls on the user's behalf, as the wheel and the scroll bar do.
    void SteerTo(qreal offset);

Q_SIGNALS:
    void valueChanged();
    /// The user takes control, so whatever else is moving the content should stop.
    void steered();
    void dragBegan();
    void dragEnded();

protected:
    /// Where a point of the content lies in the viewport now, on a whole pixel of the display. Drawing has
    /// single precision, so the parts of a very long content are placed with this, not inside one item.
    [[nodiscard]] qreal ToViewport(qreal position) const;

    void OnEnable() override;
    void OnDisable() override;

    void componentComplete() override;
    void geometryChange(const QRectF& now, const QRectF& before) override;
    bool childMouseEventFilter(QQuickItem* child, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void wheelEvent(QWheelEvent* event) override;

private Q_SLOTS:
    void followFocus();

private:
    struct Sample {
        Duration time;
        qreal offset = 0;
    };

    [[nodiscard]] QQmlListProperty<QObject> ContentList();
    [[nodiscard]] qreal Along(QPointF vector) const { return horizontal_ ? vector.x() : vector.y(); }
    /// The window's pixels to one unit of this item.
    [[nodiscard]] qreal Magnification() const;
    void MoveTo(qreal offset);
    void Arrange();

    void Press(const QMouseEvent& event);
    void Move(const QMouseEvent& event);
    void BeginDrag();
    void EndDrag();
    void TakeSample();
    Routine Glide();

    void OnFocusChanged();
    Routine RevealFocus();

    QQuickItem* content_;
    ScrollBar* bar_;
    bool horizontal_ = false;
    qreal content_length_ = 0;
    qreal offset_ = 0;
    qreal covered_end_ = 0;

    /// In the window: where the button went down and, during a drag, where the pointer was last.
    std::optional<QPointF> pointer_;
    bool dragging_ = false;
    std::deque<Sample> samples_;
    qreal velocity_ = 0;
    qreal deceleration_rate_ = 0.135;
    RoutineHandle glide_;

    QPointer<QQuickItem> focus_;
    QMetaObject::Connection focus_watch_;
    QMetaObject::Connection caret_watch_;
    RoutineHandle reveal_;
};

}  // namespace keyfold
