#include "scene/graphic.h"

namespace keyfold {

void Graphic::SetColor(const QColor& color) {
    if (std::exchange(color_, color) == color)
        return;
    if (flags().testFlag(ItemHasContents))
        update();
    emit colorChanged();
}

void TextGraphic::SetText(const QString& text) {
    if (std::exchange(text_, text) != text)
        emit textChanged();
}

void TextGraphic::componentComplete() {
    Graphic::componentComplete();
    NoteVisibility();
}

void TextGraphic::itemChange(ItemChange change, const ItemChangeData& data) {
    Graphic::itemChange(change, data);
    if (change == ItemVisibleHasChanged)
        NoteVisibility();
}

void TextGraphic::NoteVisibility() {
    if (isComponentComplete() && isVisible() && !std::exchange(ever_visible_, true))
        emit firstVisible();
}

}  // namespace keyfold
