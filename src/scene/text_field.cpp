#include "scene/text_field.h"

#include <algorithm>

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickTextDocument>
#include <QRegularExpression>
#include <QStyleHints>
#include <QTimer>

namespace keyfold {
namespace {

constexpr qreal kScrollPerWheelStep = 0.75;

bool EntersText(const QKeyEvent& event) {
    const bool is_shortcut = (event.modifiers() & ~Qt::ShiftModifier) == Qt::ControlModifier;
    return !is_shortcut && !event.text().isEmpty() && event.text().front().category() != QChar::Other_Control;
}

/// As Backspace does at the end: a character of two UTF-16 units goes as a whole.
void EraseLastCharacter(QString& text) {
    const bool is_pair =
        text.size() >= 2 && text.back().isLowSurrogate() && text.at(text.size() - 2).isHighSurrogate();
    text.chop(is_pair ? 2 : 1);
}

}  // namespace

void TextField::SetText(const QString& text) {
    const bool differs = text.left(maximum_length_) != text_;
    SetTextWithoutNotify(text);
    if (differs)
        Q_EMIT valueChanged(QString(text_));
}

void TextField::SetTextWithoutNotify(const QString& text_to_set) {
    typed_ahead_.clear();
    const QString text = text_to_set.left(maximum_length_);
    const bool differs = std::exchange(text_, text) != text;
    if (isComponentComplete())
        ShowText();
    if (differs)
        Q_EMIT textChanged();
}

bool TextField::IsBlank() const {
    return text_.isEmpty() && (editor_ == nullptr || editor_->property("preeditText").toString().isEmpty());
}

void TextField::SetMasked(bool masked) {
    if (std::exchange(masked_, masked) != masked)
        Q_EMIT maskedChanged();
}

void TextField::SetMaximumLength(int units) {
    maximum_length_ = units;
    editor_->setProperty("maximumLength", units);
    SetText(text_);
}

bool TextField::IsFocused() const {
    return editor_ != nullptr && editor_->hasActiveFocus();
}

void TextField::Append(const QString& text) {
    SetText(text_ + text);
    MoveCaretToEnd();
}

void TextField::Focus() {
    wants_focus_ = !TakesInput();
    if (!wants_focus_)
        editor_->forceActiveFocus();
}

void TextField::EndEditing() {
    wants_focus_ = false;
    editor_->setFocus(false);
}

void TextField::TypeAhead(const QString& text) {
    typed_ahead_ += text;
    if (IsFocused())
        EnterTypedAhead();
}

void TextField::EnterTypedAhead() {
    if (typed_ahead_.isEmpty())
        return;
    const QStringList runs = std::exchange(typed_ahead_, {}).split(kBackspace);
    QString text = text_ + Admitted(runs.front());
    for (const QString& run : runs.sliced(1)) {
        EraseLastCharacter(text);
        text += Admitted(run);
    }
    SetText(text);
    MoveCaretToEnd();
}

void TextField::CommitComposition() {
    const auto composition = [this] { return editor_->property("preeditText").toString(); };
    if (IsFocused() && !composition().isEmpty())
        QGuiApplication::inputMethod()->commit();
    // Not every input method answers at once, or at all.
    if (composition().isEmpty())
        return;
    QInputMethodEvent event;
    event.setCommitString(composition());
    if (IsFocused())
        QGuiApplication::inputMethod()->reset();
    QCoreApplication::sendEvent(editor_, &event);
}

int TextField::CaretPosition() const {
    return editor_->property("cursorPosition").toInt();
}

void TextField::SetCaretPosition(int position) {
    editor_->setProperty("cursorPosition", std::clamp(position, 0, editor_->property("length").toInt()));
}

void TextField::componentComplete() {
    Graphic::componentComplete();
    // A blinking caret would repaint the idle window for ever.
    QGuiApplication::styleHints()->setCursorFlashTime(0);

    if (const auto* document = editor_->property("textDocument").value<QQuickTextDocument*>()) {
        document_ = document->textDocument();
        connect(editor_, SIGNAL(cursorRectangleChanged()), this, SLOT(KeepCaretInView()));
        connect(editor_, &QQuickItem::heightChanged, this, &TextField::KeepCaretInView);
    }
    ShowText();
    // Qt's text items have no public C++ type, so their own signals go by name.
    connect(editor_, SIGNAL(textChanged()), this, SLOT(OnEdited()));
    connect(editor_, SIGNAL(preeditTextChanged()), this, SIGNAL(blankChanged()));
    connect(this, &TextField::textChanged, this, &TextField::blankChanged);
    connect(editor_, &QQuickItem::activeFocusChanged, this, &TextField::OnFocusChanged);
    editor_->installEventFilter(this);
}

void TextField::itemChange(ItemChange change, const ItemChangeData& data) {
    Graphic::itemChange(change, data);
    if (change == ItemEnabledHasChanged && wants_focus_)
        Focus();
}

bool TextField::eventFilter(QObject* /*watched*/, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        return InterceptKey(static_cast<QKeyEvent&>(*event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        return InterceptMiddleButton(static_cast<QMouseEvent&>(*event));
    case QEvent::InputMethod: {
        auto& input = static_cast<QInputMethodEvent&>(*event);
        input.setCommitString(Admitted(input.commitString()), input.replacementStart(),
                              input.replacementLength());
        return false;
    }
    default:
        return false;
    }
}

void TextField::wheelEvent(QWheelEvent* event) {
    const qreal before = editor_->y();
    if (IsMultiline())
        ScrollTo(-before - kScrollPerWheelStep * event->angleDelta().y());
    event->setAccepted(editor_->y() != before);
}

void TextField::OnEdited() {
    if (showing_)
        return;
    const QString text =
        IsMultiline() ? verbatim_.Follow(document_->toRawText()) : editor_->property("text").toString();
    if (std::exchange(text_, text) == text)
        return;
    Q_EMIT textChanged();
    Q_EMIT valueChanged(text);
}

void TextField::KeepCaretInView() {
    // At rest the text shows its start, like that of a `LineInput`.
    if (!IsFocused())
        return;
    const QRectF caret = editor_->property("cursorRectangle").toRectF();
    const qreal top = caret.top() - editor_->property("topPadding").toReal();
    const qreal bottom = caret.bottom() + editor_->property("bottomPadding").toReal();
    ScrollTo(std::min(top, std::max(-editor_->y(), bottom - height())));
}

void TextField::ShowStart() {
    // Once what is being composed has gone in; the caret comes back where it was with the focus.
    QTimer::singleShot(0, this, [this] {
        if (!IsFocused() && editor_->property("preeditText").toString().isEmpty())
            RestAtStart(CaretPosition());
    });
}

void TextField::RestAtStart(int caret) {
    resting_caret_ = caret;
    editor_->setProperty("cursorPosition", 0);
}

void TextField::OnFocusChanged(bool focused) {
    if (!focused && IsMultiline())
        ScrollTo(0);
    else if (!focused)
        ShowStart();
    else if (const std::optional<int> caret = std::exchange(resting_caret_, std::nullopt))
        SetCaretPosition(*caret);
    Q_EMIT focusedChanged();
    if (focused)
        EnterTypedAhead();
    if (focused)
        Q_EMIT selected();
    else
        Q_EMIT editEnded();
}

void TextField::ShowText() {
    showing_ = true;
    // The editor forgets its history only when it is given a text other than its own.
    editor_->setProperty("text", editor_->property("length").toInt() == 0 ? " " : "");
    editor_->setProperty("text", text_);
    if (IsMultiline())
        verbatim_ = VerbatimText(text_, document_->toRawText());
    else if (!IsFocused())
        RestAtStart(editor_->property("length").toInt());
    showing_ = false;
}

void TextField::ScrollTo(qreal offset) {
    editor_->setY(-std::max(0.0, std::min(offset, editor_->height() - height())));
}

bool TextField::InterceptKey(const QKeyEvent& event) {
    const int key = event.key();
    if (event.matches(QKeySequence::Paste)) {
        Paste(QGuiApplication::clipboard()->text());
        return true;
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        const bool forward = key == Qt::Key_Tab && !event.modifiers().testFlag(Qt::ShiftModifier);
        if (QQuickItem* next = tab_moves_focus_ ? editor_->nextItemInFocusChain(forward) : nullptr)
            next->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Left to the editor, Shift+Return would enter a line separator that other programs do not know.
        if (IsMultiline()) {
            Paste("\n");
        } else if (!event.isAutoRepeat()) {
            if (masked_)
                QMetaObject::invokeMethod(editor_, "selectAll");
            Q_EMIT submitted();
        }
        return true;
    }
    return EntersText(event) && Admitted(event.text()) != event.text();
}

bool TextField::InterceptMiddleButton(const QMouseEvent& event) {
    if (event.button() != Qt::MiddleButton)
        return false;
    if (event.type() == QEvent::MouseButtonRelease) {
        // The editor answers this query with the position at a point.
        QVariant position;
        QMetaObject::invokeMethod(editor_, "inputMethodQuery", Q_RETURN_ARG(QVariant, position),
                                  Q_ARG(Qt::InputMethodQuery, Qt::ImCursorPosition),
                                  Q_ARG(QVariant, event.position()));
        const QString selection = QGuiApplication::clipboard()->text(QClipboard::Selection);
        Focus();
        SetCaretPosition(position.toInt());
        Paste(selection);
    }
    return true;
}

QString TextField::Admitted(const QString& text) {
    std::u32string characters = text.toStdU32String();
    const std::size_t offered = characters.size();
    for (const CharacterFilter& filter : filters_)
        std::erase_if(characters, std::not_fn(filter));
    if (characters.size() != offered)
        Q_EMIT refused();
    return QString::fromStdU32String(characters);
}

void TextField::Paste(QString text) {
    // A copied line often brings its line break along, which would become an unseen part of a password.
    if (!IsMultiline())
        text.remove(QRegularExpression("^[\r\n]+|[\r\n]+$")).replace(QRegularExpression("[\r\n]+"), " ");
    const QString admitted = Admitted(text);
    if (admitted.isEmpty())
        return;
    QInputMethodEvent event;
    event.setCommitString(admitted);
    QCoreApplication::sendEvent(editor_, &event);
}

}  // namespace keyfold
