#pragma once

#include "scene/component.h"

namespace keyfold {

/// Chooses between two layouts of one part of a panel. A desktop window always has room for the regular one.
class AlternativeLayouts : public keyfold::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::Node* compact MEMBER compact_ REQUIRED)
    Q_PROPERTY(keyfold::Node* regular MEMBER regular_ REQUIRED)

public:
    using Component::Component;

private:
    void Awake() override { Choose(); }
    void OnEnable() override { Choose(); }

    void Choose() {
        compact_->SetActive(false);
        regular_->SetActive(true);
    }

    Node* compact_ = nullptr;
    Node* regular_ = nullptr;
};

}  // namespace keyfold
