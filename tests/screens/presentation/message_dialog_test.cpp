/*
 * Drives the message dialog by pointer and keyboard and checks the choice it returns, the queue of
 * waiting messages, the focus and the fit of every text. Open() shows a message and hands back a
 * task for its answer. A choice is reported in two steps: the callback runs at the click, and the
 * task is done only after the dialog has hidden. A message opened while another is shown waits for
 * its turn, so a test that leaves one open blocks the next.
 */
#include "screens/presentation/message_dialog.h"

#include "scene/picture.h"
#include "screens/presentation/widgets/themed_button.h"
#include "tests/screens/screens_fixture.h"

namespace keyfold {
namespace {

using enum MessageChoice;

class MessageDialogTest : public ScreensFixture {
protected:
    // If another message is still open, the task belongs to the waiting one and stays open until
    // that has been shown and answered.
    Task<MessageChoice> Open(MessageId id, QStringList arguments = {}) {
        Task<MessageChoice> answer = dialog_.ShowAndWait(id, std::move(arguments));
        Settle();
        return answer;
    }

    // Gives nullopt while there is no answer yet, so Result() is never asked of an unfinished
    // task. The task is taken by value, which lets callers pass a const one.
    static std::optional<MessageChoice> AnswerOf(Task<MessageChoice> task) {
        return task.IsDone() ? std::optional(std::move(task).Result()) : std::nullopt;
    }

    // Members are initialised in this order, so the page is there before the dialog that covers
    // it.
    Node& page_ = Load("Page { PrimaryButton { objectName: 'behind'; text: Texts.next } }");
    MessageDialog& dialog_ = *Load("MessageDialogScene {}").Get<MessageDialog>();
};

TEST_F(MessageDialogTest, CallsBackOnceAtTheClickAndAnswersWhenHidden) {
    std::vector<MessageChoice> heard;
    dialog_.SetOnChoice([&](MessageChoice choice) { heard.push_back(choice); });
    const auto answer = Open(MessageId::ConfirmDelete);
    // This click does not wait for the dialog to hide, so it catches the moment between the
    // callback and the answer.
    ui_.Click(ui_.Find("messageFirst"));
    EXPECT_EQ(heard, std::vector{First});
    EXPECT_FALSE(answer.IsDone());

    // The dialog is already on its way out, so a click on the other option must not change or
    // repeat the choice.
    Click("messageSecond");
    EXPECT_EQ(heard, std::vector{First});
    EXPECT_EQ(AnswerOf(answer), First);
    EXPECT_EQ(dialog_.LastChoice(), First);
    EXPECT_FALSE(dialog_.IsOpen());

    const auto again = Open(MessageId::ConfirmDelete);
    Click("messageFirst");
    EXPECT_EQ(AnswerOf(again), First) << "the button is dead after its cool-down was interrupted";
}

TEST_F(MessageDialogTest, AMessageThatArrivesMeanwhileWaitsWithItsOwnCallbackAndAnswer) {
    const auto notice = Open(MessageId::CodeNotSent);
    std::vector<MessageChoice> heard;
    // Set after the notice was opened, so it belongs to the question that follows. The notice's
    // answer must not reach it.
    dialog_.SetOnChoice([&](MessageChoice choice) { heard.push_back(choice); });
    const auto question = Open(MessageId::ConfirmDelete);
    EXPECT_EQ(dialog_.CurrentMessage(), MessageId::CodeNotSent);

    // Answering the notice brings up the question without another call.
    Click("messageSecond");
    EXPECT_EQ(AnswerOf(notice), Second);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(TextOf("messageText").startsWith("Delete this entry?"));

    Click("messageFirst");
    EXPECT_EQ(AnswerOf(question), First);
    EXPECT_EQ(heard, std::vector{First});
}

TEST_F(MessageDialogTest, ReturnAndEscapeNeverPressAWarning) {
    // Return gives First for the export but Second for the deletion, so a hasty key press deletes
    // nothing. ImportOrOverwrite gives no answer to Escape and stays open. It has to be the last
    // case, since a message after it would only wait.
    const std::tuple<MessageId, Qt::Key, std::optional<MessageChoice>> cases[] = {
        {MessageId::AutoLocked, Qt::Key_Return, Second},
        {MessageId::AutoLocked, Qt::Key_Escape, Second},
        {MessageId::ConfirmDelete, Qt::Key_Return, Second},
        {MessageId::ConfirmExport, Qt::Key_Return, First},
        {MessageId::ConfirmExport, Qt::Key_Escape, Second},
        {MessageId::ImportOrOverwrite, Qt::Key_Escape, std::nullopt},
    };
    for (const auto& [id, key, expected] : cases) {
        const auto answer = Open(id);
        ui_.PressKey(key);
        Settle();
        EXPECT_EQ(AnswerOf(answer), expected) << static_cast<int>(id) << ' ' << key;
    }
}

TEST_F(MessageDialogTest, ArrowsChooseAmongTheOptionsShown) {
    // The first two cases move away from what Return alone would choose: the deletion from Second
    // to First, the export from First to Second. With AutoLocked the arrow changes nothing.
    const std::tuple<MessageId, Qt::Key, MessageChoice> cases[] = {
        {MessageId::ConfirmDelete, Qt::Key_Left, First},
        {MessageId::ConfirmExport, Qt::Key_Right, Second},
        {MessageId::AutoLocked, Qt::Key_Left, Second},
    };
    for (const auto& [id, arrow, expected] : cases) {
        const auto answer = Open(id);
        ui_.PressKey(arrow);
        ui_.PressKey(Qt::Key_Return);
        Settle();
        EXPECT_EQ(AnswerOf(answer), expected) << static_cast<int>(id);
    }
}

TEST_F(MessageDialogTest, TakesPointerAndKeyboardAndGivesTheFocusBack) {
    auto& behind = ui_.Find<ThemedButton>("behind");
    // Any press that gets through to the button behind fails the test.
    behind.SetOnClick([] { ADD_FAILURE(); });
    behind.forceActiveFocus();
    const auto answer = Open(MessageId::ConfirmDelete);
    Click("behind");
    // Return alone would choose Second here, so Tab has moved on to First when Space presses it.
    ui_.PressKey(Qt::Key_Tab);
    ui_.PressKey(Qt::Key_Space);
    Settle();
    EXPECT_EQ(AnswerOf(answer), First);
    EXPECT_TRUE(behind.hasActiveFocus());
}

TEST_F(MessageDialogTest, EveryMessageIsFilledInAndFitsInBothLanguages) {
    QSet<QString> texts;
    // The ids 0 to 36 are cast straight to MessageId. A new message is tested only once this
    // number is raised.
    constexpr int kCount = 37;
    for (int id = 0; id < kCount; ++id) {
        SCOPED_TRACE(id);
        ScreenshotAllLooks(QString("message%1").arg(id, 2, 10, QChar('0')), [&] {
            // Closes the message of the previous look, as the new one would otherwise wait behind
            // it.
            dialog_.Close();
            // Three arguments cover {0} to {2}. A brace left in the text means that a placeholder
            // was not filled.
            Open(static_cast<MessageId>(id), {"12", "5", "3"});
            Settle();
            ui_.Render();
            texts.insert(TextOf("messageText"));
            EXPECT_FALSE(TextOf("messageText").contains('{'));
            EXPECT_LT(ui_.Find("messageCard").height(), Stage::kReferenceSize.height() / 2);
            EXPECT_TRUE(dialog_.GetAllInside<Picture>().front()->GetSprite());
        });
    }
    // 37 messages in two languages make 74 different texts. The set drops repeats, so a message
    // with the same text in both languages, or two messages with equal texts, would lower the
    // number.
    EXPECT_EQ(texts.size(), 2 * kCount);
}

TEST_F(MessageDialogTest, TheWholePathOfAVaultKeptAsideShowsInBothLanguages) {
    // The path has no spaces to wrap at, yet it must appear unaltered and the card must stay below
    // half the reference height.
    const QString path =
        "/home/firstname.lastname/.local/share/keyfold/vault-unreadable-20260102-030405-2.dat";
    for (const auto& [id, shot] : {std::pair(MessageId::VaultKeptAside, "message-kept-aside"),
                                   std::pair(MessageId::VaultDamaged, "message-damaged")}) {
        ScreenshotAllLooks(shot, [&] {
            dialog_.Close();
            Open(id, {path});
            Settle();
            ui_.Render();
            EXPECT_TRUE(TextOf("messageText").contains(path));
            EXPECT_LT(ui_.Find("messageCard").height(), Stage::kReferenceSize.height() / 2);
        });
    }
}

TEST_F(MessageDialogTest, AnEndlessReasonLeavesTheOptionInTheWindow) {
    // The reason is 16 characters repeated 500 times, 8000 in all. Its tag and its {0} must show
    // as they are, and the option must still be within reach of a click.
    const auto answer = Open(MessageId::ConnectionFailed, {QString("<img src=x> {0} ").repeated(500)});
    EXPECT_TRUE(TextOf("messageText").contains("failed\n<img src=x> {0} <img"));
    Click("messageSecond");
    EXPECT_TRUE(answer.IsDone());
}

}  // namespace
}  // namespace keyfold
