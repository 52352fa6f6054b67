#include "uikit/input/typed_ahead_keys.h"

#include <QKeyEvent>

namespace keyfold {

TypedAheadKeys::TypedAheadKeys(QWindow& window, Condition takes_keys)
    : window_(&window), takes_keys_(std::move(takes_keys)) {
    window.installEventFilter(this);
}

TypedAheadKeys::~TypedAheadKeys() {
    if (window_ != nullptr)
        window_->removeEventFilter(this);
}

bool TypedAheadKeys::Types(const QKeyEvent& key) {
    const bool is_shortcut =
        (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    return !is_shortcut && !key.text().isEmpty() && key.text().front().isPrint();
}

bool TypedAheadKeys::eventFilter(QObject* /*watched*/, QEvent* event) {
    if (event->type() != QEvent::KeyPress || (takes_keys_ && !takes_keys_()))
        return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (!Types(key))
        return false;
    typed_ += key.text();
    return true;
}

}  // namespace keyfold
