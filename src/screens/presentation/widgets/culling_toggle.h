#pragma once

#include "scene/component.h"

namespace keyfold {

/// Makes its node an invisible hit area: it draws nothing, and a press on it reaches nothing behind it.
class CullingToggle : public keyfold::Component {
    Q_OBJECT
    QML_ELEMENT

public:
    using Component::Component;

    void Show() { GetNode().SetActive(true); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Awake() override;
};

}  // namespace keyfold
