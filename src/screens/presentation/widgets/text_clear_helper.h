/*
 * Looks up the text fields and themed buttons inside its node when it awakes, and ties the first
 * of each together.
 */
#pragma once

#include "scene/text_field.h"
#include "screens/presentation/widgets/themed_button.h"

namespace keyfold {

/// Makes the first button inside its node empty the first text field there.
class TextClearHelper : public keyfold::Component {
    Q_OBJECT
    QML_ELEMENT

public:
    using Component::Component;

    void ClearText() {
        if (field_ != nullptr)
            field_->SetText({});
    }

private:
    void Awake() override {
        const std::vector<TextField*> fields = GetNode().GetAllInside<TextField>();
        const std::vector<ThemedButton*> buttons = GetNode().GetAllInside<ThemedButton>();
        field_ = fields.empty() ? nullptr : fields.front();
        // Without a field the button keeps the click handler it had. With one, that handler is
        // replaced, since a button holds a single handler.
        if (field_ != nullptr && !buttons.empty())
            buttons.front()->SetOnClick([this] { ClearText(); });
    }

    TextField* field_ = nullptr;
};

}  // namespace keyfold
