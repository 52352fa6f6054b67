#pragma once

#include "scene/component.h"

namespace keyfold {

/// Chooses a whole number from 0 to a maximum, by pointer or with the arrow, Home and End keys.
class Slider : public keyfold::View {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int maximum READ Maximum WRITE SetMaximum NOTIFY maximumChanged)
    Q_PROPERTY(int value READ Value WRITE SetValue NOTIFY valueChanged)
    /// How far inside the slider's edges its track ends.
    Q_PROPERTY(qreal inset MEMBER inset_ NOTIFY insetChanged)

public:
    explicit Slider(QQuickItem* parent = nullptr);

    [[nodiscard]] int Maximum() const { return maximum_; }
    void SetMaximum(int maximum);
    [[nodiscard]] int Value() const { return value_; }
    /// Clamped to the range.
    void SetValue(int value);

Q_SIGNALS:
    void maximumChanged();
    /// Raised for a change by code as for one by the user.
    void valueChanged(int value);
    void insetChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int maximum_ = 1;
    int value_ = 0;
    qreal inset_ = 0;
};

}  // namespace keyfold
