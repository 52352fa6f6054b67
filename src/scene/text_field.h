#pragma once

#include <functional>
#include <optional>

#include "scene/graphic.h"
#include "scene/verbatim_text.h"

class QTextDocument;

namespace keyfold {

/// The part of a `LineInput` or a `MultilineInput` that code talks to. Its colour is that of the text.
///
/// The text is plain and of any length, unless a `LineInput` is given one. It reads back exactly as it was
/// set, and an edit changes only what the user touched, whatever line breaks or spaces stand elsewhere in it.
class TextField : public keyfold::Graphic {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ Text WRITE SetText NOTIFY textChanged)
    /// Nothing is typed or being composed: the time to show a placeholder.
    Q_PROPERTY(bool blank READ IsBlank NOTIFY blankChanged)
    Q_PROPERTY(bool focused READ IsFocused NOTIFY focusedChanged)
    /// Shows dots and allows no copying; after Return, typing starts afresh. For a `LineInput` only.
    Q_PROPERTY(bool masked READ IsMasked WRITE SetMasked NOTIFY maskedChanged)
    /// Qt's own text item, which does the editing.
    Q_PROPERTY(QQuickItem* editor MEMBER editor_ REQUIRED)

public:
    /// Whether a character may be entered.
    using CharacterFilter = std::function<bool(char32_t)>;

    using Graphic::Graphic;

    [[nodiscard]] QString Text() const { return text_; }
    /// Both pass no filter and clear the undo history. `SetText` raises `valueChanged` if the text differs.
    void SetText(const QString& text);
    void SetTextWithoutNotify(const QString& text);
    /// As `SetText`, and leaves the caret at the end.
    void Append(const QString& text);

    [[nodiscard]] bool IsBlank() const;
    [[nodiscard]] bool IsMasked() const { return masked_; }
    void SetMasked(bool masked);

    /// What the user types, composes or pastes must pass every filter.
    void AddFilter(CharacterFilter filter) { filters_.push_back(std::move(filter)); }
    /// Cuts what is typed, pasted or set at this many UTF-16 units. For a `LineInput` only.
    void SetMaximumLength(int units);

    [[nodiscard]] bool IsFocused() const;
    /// Takes the keyboard: now, or else as soon as the field takes input.
    void Focus();
    /// Gives up the keyboard, or the wish for it.
    void EndEditing();
    /// Stands in a typed-ahead text for the Backspace key.
    static constexpr QChar kBackspace = u'\b';

    /// Enters what was typed before the field could take it: at once when it has the keyboard, else as soon
    /// as it takes it. Each `kBackspace` in it takes back the character before, as the key would at the end
    /// of the text. A text that code sets drops what still waits.
    void TypeAhead(const QString& text);
    /// Makes what an input method is still composing part of the text.
    void CommitComposition();
    /// Tab never enters a character. With false it does nothing here, for an owner with an order of its own.
    void SetTabMovesFocus(bool moves) { tab_moves_focus_ = moves; }

    [[nodiscard]] int CaretPosition() const;
    /// A position beyond the end means the end.
    void SetCaretPosition(int position);
    void MoveCaretToEnd() { SetCaretPosition(std::numeric_limits<int>::max()); }

Q_SIGNALS:
    /// The user or `SetText` has changed the text.
    void valueChanged(const QString& text);
    /// The field has gained the keyboard.
    void selected();
    /// The field has lost the keyboard.
    void editEnded();
    /// Return was pressed in a `LineInput`.
    void submitted();
    /// A filter has kept out some of what the user typed, composed or pasted.
    void refused();

    void textChanged();
    void blankChanged();
    void focusedChanged();
    void maskedChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    Q_SLOT void OnEdited();
    Q_SLOT void KeepCaretInView();
    void ShowStart();
    /// Shows the start, and keeps `caret` for the return of the focus.
    void RestAtStart(int caret);
    void OnFocusChanged(bool focused);
    void EnterTypedAhead();

    [[nodiscard]] bool IsMultiline() const { return document_ != nullptr; }
    void ShowText();
    void ScrollTo(qreal offset);

    /// These return true when the editor must not see the event.
    bool InterceptKey(const QKeyEvent& event);
    bool InterceptMiddleButton(const QMouseEvent& event);

    /// What passes every filter. Says so when that is not all of `text`.
    [[nodiscard]] QString Admitted(const QString& text);
    void Paste(QString text);

    QQuickItem* editor_ = nullptr;
    QTextDocument* document_ = nullptr;
    QString text_;
    VerbatimText verbatim_;
    std::vector<CharacterFilter> filters_;
    bool showing_ = false;
    bool masked_ = false;
    int maximum_length_ = std::numeric_limits<int>::max();
    bool wants_focus_ = false;
    QString typed_ahead_;
    bool tab_moves_focus_ = true;
    /// Where the caret of a line was when the focus left, for its return.
    std::optional<int> resting_caret_;
};

}  // namespace keyfold
