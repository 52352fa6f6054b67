/*
 * Filters the window's events and gathers the text of suitable key presses until `Take` empties
 * the buffer. A key that is stored is also consumed, so it goes no further; any other event passes
 * on.
 */
#include "uikit/input/typed_ahead_keys.h"

#include <QKeyEvent>

#include "scene/text_field.h"

namespace keyfold {

TypedAheadKeys::TypedAheadKeys(QWindow& window, Condition takes_keys)
    : window_(&window), takes_keys_(std::move(takes_keys)) {
    window.installEventFilter(this);
}

TypedAheadKeys::~TypedAheadKeys() {
    // The pointer is null if the window was destroyed first.
    if (window_ != nullptr)
        window_->removeEventFilter(this);
}

QString TypedAheadKeys::Typed(const QKeyEvent& key) {
    const bool is_shortcut =
        (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    if (is_shortcut)
        return {};
    // A slip taken back must not reach the input: the password would arrive wrong.
    if (key.key() == Qt::Key_Backspace)
        return TextField::kBackspace;
    // Only the first character is tested. Enter and Tab have a control character as their text, so
    // they give an empty string and pass on.
    return !key.text().isEmpty() && key.text().front().isPrint() ? key.text() : QString();
}

bool TypedAheadKeys::eventFilter(QObject* /*watched*/, QEvent* event) {
    // The condition is asked anew at each key press, so its answer may change while the filter is
    // installed.
    if (event->type() != QEvent::KeyPress || (takes_keys_ && !takes_keys_()))
        return false;
    const QString typed = Typed(static_cast<const QKeyEvent&>(*event));
    if (typed.isEmpty())
        return false;
    typed_ += typed;
    return true;
}

}  // namespace keyfold
