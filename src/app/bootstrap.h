#pragma once

#include "scene/component.h"

namespace keyfold {

class App;

/// The root of the main scene. It holds the screens back until the first frame, when all of them are awake.
class Bootstrap : public keyfold::View {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::Node* root MEMBER root_ REQUIRED)

public:
    using View::View;

    /// Prepares the services. Called once, when the window is shown and before the scene is created.
    static void Startup(App& app);

private:
    void Start() override { ActivateRoot(); }
    void ActivateRoot() { root_->SetActive(true); }

    Node* root_ = nullptr;
};

}  // namespace keyfold
