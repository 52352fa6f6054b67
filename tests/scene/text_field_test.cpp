/*
 * Types, pastes, clicks and drags in a single-line and a multiline field and checks the text,
 * signals, caret and focus that follow. Keys and pasted text reach whichever field has the focus,
 * so a test focuses or clicks a field before it types. Many tests loop over both forms, because
 * the two must keep the same rules. Where they differ, as with line breaks, the test names the
 * form it means.
 */
#include "scene/text_field.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>

#include "tests/scene/scene_fixture.h"

namespace keyfold {
namespace {

class TextFieldTest : public SceneFixture {
protected:
    // Leaves `text` on the clipboard afterwards, which the test of masked text relies on.
    void Paste(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        ui_.PressKey(Qt::Key_V, Qt::ControlModifier);
    }
    void Undo() { ui_.PressKey(Qt::Key_Z, Qt::ControlModifier); }

    Node& form_ = ui_.Load(R"(
        import Keyfold.Scene
        Node {
            anchors.fill: parent
            LineInput { objectName: "line"; width: 600; height: 80; padding: 16; font.pixelSize: 30 }
            MultilineInput { objectName: "memo"; y: 100; width: 600; height: 200; padding: 16; font.pixelSize: 30 }
        })");
    // The references are taken from the loaded form, so `form_` has to be declared before them.
    TextField& line_ = ui_.Find<TextField>("line");
    TextField& memo_ = ui_.Find<TextField>("memo");
    const std::array<TextField*, 2> both_{&line_, &memo_};
};

TEST_F(TextFieldTest, ReportsFocusEditsAndReturn) {
    const QSignalSpy changed(&line_, &TextField::valueChanged);
    const QSignalSpy selected(&line_, &TextField::selected);
    const QSignalSpy ended(&line_, &TextField::editEnded);
    const QSignalSpy submitted(&line_, &TextField::submitted);
    // Two calls that must stay silent: the first by its nature, the second because the text is "a"
    // already. The change to "b" and the two typed characters make the three reports.
    line_.SetTextWithoutNotify("a");
    line_.SetText("a");
    line_.SetText("b");
    ui_.Click(line_);
    ui_.Type("c鍵");
    ui_.PressKey(Qt::Key_Return);
    EXPECT_EQ(changed, (QList<QVariantList>{{"b"}, {"bc"}, {"bc鍵"}}));
    // Return submits but does not end the edit; that takes EndEditing below.
    EXPECT_EQ(std::tuple(selected.size(), submitted.size(), ended.size()), std::tuple(1, 1, 0));
    line_.EndEditing();
    EXPECT_EQ(ended.size(), 1);
}

TEST_F(TextFieldTest, FiltersActOnWhatTheUserEntersAndOnNothingElse) {
    for (TextField* field : both_) {
        const QSignalSpy refused(field, &TextField::refused);
        // A character must pass both filters: 'x' passes this one and fails the next, and "あ"
        // fails here.
        field->AddFilter([](char32_t character) { return character < 0x7F; });
        field->AddFilter([](char32_t character) { return character != 'x'; });
        // Text set by code skips the filters, so it may hold characters that the user could not
        // enter.
        field->SetText("鍵x");
        field->Focus();
        field->MoveCaretToEnd();
        ui_.Type("axあ");
        // Typed characters are refused one by one: 'x' and "あ" make two.
        EXPECT_EQ(refused.size(), 2);
        Paste("bx😀c");
        EXPECT_EQ(field->Text(), "鍵xabc");
        // The paste lost two characters but counts as one refusal, and "b" and "c" still went in.
        EXPECT_EQ(refused.size(), 3);

        ui_.PressKey(Qt::Key_A, Qt::ControlModifier);
        // Nothing of this paste passes the filters, so the selected text must not be deleted to
        // make room for it.
        Paste("x");
        EXPECT_EQ(field->Text(), "鍵xabc");
        EXPECT_EQ(refused.size(), 4);
        // The selection has outlived the refused paste, so the cut takes the whole text. Undo then
        // restores it unfiltered, "鍵x" included.
        ui_.PressKey(Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(field->Text(), "");
        Undo();
        EXPECT_EQ(field->Text(), "鍵xabc");
    }
}

TEST_F(TextFieldTest, ALongTextShowsItsStartOnceTheFieldLosesTheFocus) {
    const QString line = QString("a long line, ").repeated(12) + "and its end";
    // Where the first character is drawn, relative to the field.
    const auto start = [](const TextField& field) {
        auto* editor = field.property("editor").value<QQuickItem*>();
        QRectF first;
        // Called by name, because the editor is known here only as a QQuickItem, which has no such
        // method.
        QMetaObject::invokeMethod(editor, "positionToRectangle", Q_RETURN_ARG(QRectF, first), Q_ARG(int, 0));
        return editor->mapToItem(&field, first.topLeft());
    };
    for (TextField* field : both_) {
        // Measured before there is text to scroll, this is the place that the first character must
        // come back to.
        const QPointF at_rest = start(*field);
        // One line has 12 * 13 + 11 = 167 characters, far too wide for 600 units at this font
        // size. The memo gets eight of them, to overflow its height too.
        field->SetText(field == &memo_ ? (line + '\n').repeated(8) : line);
        ui_.Click(*field);
        field->MoveCaretToEnd();
        ui_.Type("!");
        EXPECT_NE(start(*field), at_rest);
        field->EndEditing();
        ui_.Frames();
        EXPECT_EQ(start(*field), at_rest);
    }
}

TEST_F(TextFieldTest, TextSetByCodeCannotBeUndone) {
    for (TextField* field : both_) {
        field->Focus();
        ui_.Type("secret");
        ui_.PressKey(Qt::Key_A, Qt::ControlModifier);
        ui_.PressKey(Qt::Key_Delete);
        // The typed word is still in the undo history at this point. Setting the text must drop
        // that history, or Undo would bring the word back.
        field->SetText("");
        Undo();
        EXPECT_EQ(field->Text(), "");
    }
}

TEST_F(TextFieldTest, AListenerMayEmptyTheField) {
    for (TextField* field : both_) {
        // Sets the text from inside the report of the "k", while the editor is still busy with
        // that key. The undo after it must not revive "ok", and "z" must arrive alone.
        QObject::connect(field, &TextField::valueChanged, [field](const QString& text) {
            if (text == "ok")
                field->SetText("");
        });
        field->Focus();
        ui_.Type("ok");
        Undo();
        ui_.Type("z");
        EXPECT_EQ(field->Text(), "z");
    }
}

TEST_F(TextFieldTest, AnEditLeavesTheRestOfTheTextAsItWas) {
    // Holds what a text editor tends to convert or interpret: markup, three kinds of line break, a
    // no-break space, the Unicode line and paragraph separators, a tab and a surrogate pair. The
    // long tail makes the text large as well.
    const QString odd = "<b>a</b>\r\nb\rc\n\u00A0d\u2028e\u2029f\t😀\r\n" + QString(40'000, 'g');
    for (TextField* field : both_) {
        field->SetText("1" + odd);
        field->Focus();
        // Compared inside EXPECT_TRUE, so that a failure does not print 40,000 characters.
        EXPECT_TRUE(field->Text() == "1" + odd);
        field->MoveCaretToEnd();
        Paste("\u00A0z");
        field->SetCaretPosition(0);
        // Takes away the leading "1" and nothing else, though the editor may hold the text in
        // another form than the field reports.
        ui_.PressKey(Qt::Key_Delete);
        EXPECT_TRUE(field->Text() == odd + "\u00A0z");
    }
    memo_.SetText("a\r\nb");
    memo_.SetCaretPosition(2);
    // One Backspace takes "\r" and "\n" together, and Undo has to bring back both.
    ui_.PressKey(Qt::Key_Backspace);
    EXPECT_EQ(memo_.Text(), "ab");
    Undo();
    EXPECT_EQ(memo_.Text(), "a\r\nb");
}

TEST_F(TextFieldTest, OnlyTheMultilineFormTakesLineBreaks) {
    for (TextField* field : both_) {
        field->Focus();
        Paste("a\r\nb\n");
        ui_.PressKey(Qt::Key_Return, Qt::ShiftModifier);
    }
    // The inner break became a space, the last one went, and Shift+Return added nothing.
    EXPECT_EQ(line_.Text(), "a b");
    // The pasted "\r\n" came in as "\n", and the second break at the end is from Shift+Return.
    EXPECT_EQ(memo_.Text(), "a\nb\n\n");
}

TEST_F(TextFieldTest, MaskedTextCannotBeCopied) {
    line_.SetMasked(true);
    line_.Focus();
    Paste("first");
    ui_.Type("second");
    ui_.PressKey(Qt::Key_A, Qt::ControlModifier);
    ui_.PressKey(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(line_.Text(), "firstsecond");
    // "first" is there from the paste. Had the copy worked, the clipboard would hold
    // "firstsecond".
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "first");
}

TEST_F(TextFieldTest, SecondTryAtAMaskedTextReplacesTheFirst) {
    line_.SetMasked(true);
    line_.Focus();
    ui_.Type("wrong");
    ui_.PressKey(Qt::Key_Return);
    EXPECT_EQ(line_.Text(), "wrong");
    // Typed without selecting first: after Return the old text stays until the next character
    // replaces all of it.
    ui_.Type("right");
    EXPECT_EQ(line_.Text(), "right");
}

TEST_F(TextFieldTest, CompositionHidesThePlaceholderButIsNotYetText) {
    for (TextField* field : both_) {
        field->Focus();
        EXPECT_TRUE(field->IsBlank());
        // Carries preedit text and no commit string, as an input method does while the user is
        // still choosing.
        QInputMethodEvent composing("かぎ", {});
        QCoreApplication::sendEvent(stage_.Window().focusObject(), &composing);
        EXPECT_FALSE(field->IsBlank());
        EXPECT_EQ(field->Text(), "");
        ui_.Type("鍵");
        EXPECT_EQ(field->Text(), "鍵");
    }
}

TEST_F(TextFieldTest, FocusWaitsForTheFieldAndMovesWithTab) {
    form_.SetActive(false);
    // The form is inactive, so the request has to be kept and met once the form is active again.
    memo_.Focus();
    form_.SetActive(true);
    EXPECT_TRUE(memo_.IsFocused());
    ui_.PressKey(Qt::Key_Tab);
    // Tab goes round from the last field to the first, and leaves no tab character in the memo.
    EXPECT_TRUE(line_.IsFocused());
    EXPECT_EQ(memo_.Text(), "");
    line_.SetTabMovesFocus(false);
    ui_.PressKey(Qt::Key_Tab);
    EXPECT_TRUE(line_.IsFocused());
}

TEST_F(TextFieldTest, ABackspaceTypedAheadTakesBackTheCharacterBeforeIt) {
    line_.AddFilter([](char32_t character) { return character != 'x'; });
    // Pairs of what is typed ahead and what a field holding "ky" then contains. In the first, "\b"
    // takes back the waiting "b", so "a" and "c" follow "ky".
    const std::vector<std::pair<QString, QString>> cases{
        {"ab\bc", "kyac"},
        // Beyond what waited, it takes from what the field holds; on an empty text it does nothing.
        {"\b\bz", "z"},
        {"\b\b\b\bz", "z"},
        {"a😀\b", "kya"},
        // A character that the filters keep out is not there to be taken back.
        {"ax\b", "ky"}};
    for (const auto& [typed, entered] : cases) {
        line_.SetText("ky");
        // Gives up the keyboard from the round before; otherwise the text would have no reason to
        // wait.
        line_.EndEditing();
        line_.TypeAhead(typed);
        EXPECT_EQ(line_.Text(), "ky") << "before the field has the keyboard";
        line_.Focus();
        EXPECT_EQ(line_.Text(), entered) << typed.toStdString();
        EXPECT_EQ(line_.CaretPosition(), entered.size());
    }
}

TEST_F(TextFieldTest, DraggingSelects) {
    for (TextField* field : both_) {
        field->SetText("old");
        const QPoint end = ui_.CentreOf(*field);
        // Lies in the padding, left of the first character, while the press at the centre falls
        // beyond the end of "old". The drag thus runs backwards over the whole word.
        const QPoint start = field->mapToScene({4, 30}).toPoint();
        ui_.Press(end);
        ui_.MoveTo(start);
        ui_.Release(start);
        ui_.Type("new");
        EXPECT_EQ(field->Text(), "new");
    }
}

TEST_F(TextFieldTest, TheMultilineFormFollowsTheCaretAndTheWheel) {
    const auto caret_is_in_view = [&] {
        ui_.Render();
        // The cursor rectangle is in the editor's own units, and the editor moves within the field
        // as it scrolls, so it has to be mapped first.
        const auto& editor = *memo_.property("editor").value<QQuickItem*>();
        return memo_.boundingRect().contains(
            editor.mapRectToItem(&memo_, editor.property("cursorRectangle").toRectF()));
    };
    memo_.Focus();
    Paste(QString("line\n").repeated(20));
    EXPECT_TRUE(caret_is_in_view());
    // Scrolls away without moving the caret; the next typed character must bring the caret back
    // into view.
    ui_.Wheel(memo_, -2);
    EXPECT_FALSE(caret_is_in_view());
    ui_.Type("last");
    EXPECT_TRUE(caret_is_in_view());
    ui_.Screenshot("text_fields");
    memo_.SetCaretPosition(0);
    EXPECT_TRUE(caret_is_in_view());
}

}  // namespace
}  // namespace keyfold
