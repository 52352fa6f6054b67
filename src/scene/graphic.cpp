#include "scene/graphic.h"

namespace keyfold {

void Graphic::SetColor(const QColor& color) {
    if (std::exchange(color_, color) != color)
        emit colorChanged();
}

void TextGraphic::SetText(const QString& text) {
    if (std::exchange(text_, text) != text)
        emit textChanged();
}

}  // namespace keyfold
