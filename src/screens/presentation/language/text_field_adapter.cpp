#include "screens/presentation/language/text_field_adapter.h"

#include "scene/graphic.h"
#include "screens/presentation/language/localization.h"

namespace keyfold {

void TextFieldAdapter::SetText(const QString& key) {
    // A key without a row is shown as it is, rather than leaving the text before it standing.
    Label().SetText(key);
    localization_->Register(Label(), key);
    localization_->Refresh(Label());
}

void TextFieldAdapter::Awake() {
    SetText(Label().Text());
}

void TextFieldAdapter::OnEnable() {
    localization_->Refresh(Label());
}

void TextFieldAdapter::OnDestroy() {
    localization_->Unregister(Label());
}

TextGraphic& TextFieldAdapter::Label() const {
    return dynamic_cast<TextGraphic&>(GetNode());
}

}  // namespace keyfold
