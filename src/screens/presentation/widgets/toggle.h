#pragma once

#include "scene/pressable.h"

namespace keyfold {

/// Something that is on or off. A click flips it.
class Toggle : public keyfold::Pressable {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isOn READ IsOn WRITE SetOn NOTIFY valueChanged)

public:
    using Pressable::Pressable;

    [[nodiscard]] bool IsOn() const { return on_; }
    void SetOn(bool on) {
        if (std::exchange(on_, on) != on)
            Q_EMIT valueChanged(on);
    }

Q_SIGNALS:
    /// Raised for a change by code as for one by the user.
    void valueChanged(bool on);

private:
    void OnPointerClick() override { SetOn(!on_); }

    bool on_ = false;
};

}  // namespace keyfold
