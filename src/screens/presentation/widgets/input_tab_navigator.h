#pragma once

#include "scene/component.h"

namespace keyfold {

class TextField;

/// Makes Tab and Shift+Tab go round the text fields inside its node, in their order in the scene, past those
/// that cannot be seen. It rests while the node takes no input.
class InputTabNavigator : public keyfold::Component {
    Q_OBJECT
    QML_ELEMENT

public:
    using Component::Component;

    [[nodiscard]] static bool FilterTab(char32_t character) { return character != U'\t'; }

    /// -1 when no field has the keyboard.
    [[nodiscard]] int FocusedIndex() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Awake() override;
    void MoveFocus(int step);

    std::vector<TextField*> fields_;
};

}  // namespace keyfold
