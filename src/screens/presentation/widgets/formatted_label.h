#pragma once

#include "scene/component.h"
#include "scene/graphic.h"

namespace keyfold {

/// A pair of labels whose second can hint at a secret without showing it.
class FormattedLabel : public keyfold::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(keyfold::TextGraphic* first MEMBER first_ REQUIRED)
    Q_PROPERTY(keyfold::TextGraphic* second MEMBER second_ REQUIRED)

public:
    using Component::Component;

    void SetFirst(const QString& text) { first_->SetText(text); }
    void SetSecond(const QString& text) { second_->SetText(text); }

    /// Shows the first two characters of a value that has more, and nothing of its length.
    void SetText(const QString& value) {
        constexpr std::size_t kShown = 2;
        const std::u32string characters = value.toStdU32String();
        SetSecond(characters.size() > kShown ? QString::fromUcs4(characters.data(), kShown) + "••••••"
                                             : "••••••••");
    }

private:
    TextGraphic* first_ = nullptr;
    TextGraphic* second_ = nullptr;
};

}  // namespace keyfold
