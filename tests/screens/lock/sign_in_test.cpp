#include "screens/lock/sign_in/email_code_panel.h"
#include "screens/lock/sign_in/password_unlock_dialog.h"
#include "screens/lock/sign_in/text_input_dialog.h"
#include "screens/lock/unlock/unlock_panel.h"
#include "tests/screens/lock/lock_fixture.h"

namespace keyfold {
namespace {

/// Where the start-up screen puts its panels.
QByteArray BelowTheLogo(const QByteArray& scene) {
    return "Node { anchors.fill: parent; anchors.topMargin: 320\n" + scene + " }";
}

TEST(EmailAddressTest, OnlyOneConventionalAddressIsValid) {
    for (const char* address : {"a@b.jp", "first.last+tag@mail.example-1.org", "O'Neil_2%1@EXAMPLE.COM"})
        EXPECT_TRUE(UnlockPanel::IsValidEmail(address)) << address;
    for (const char* address : {"", "a", "a@", "@b.jp", "a@b", "a@b.", "a@-b.jp", "a..b@c.jp", ".a@b.jp",
                                "a@b.jp ", "a@b.jp\n", "a@b.jp,c@d.jp", "a@b.jp\r\nBcc: c@d.jp", "あ@b.jp"})
        EXPECT_FALSE(UnlockPanel::IsValidEmail(address)) << address;
    EXPECT_FALSE(UnlockPanel::IsValidEmail(QString(300, 'a') + "@b.jp"));
}

class AddressDialogTest : public LockFixture {
protected:
    AddressDialogTest() {
        dialog_.SetOnConfirm([this](const QString& address) { confirmed_ << address; });
        dialog_.Show();
        Settle();
    }

    TextInputDialog& dialog_ =
        Compose<TextInputDialog>(BelowTheLogo("TextInputDialogScene {}"), "addressDialog");
    QStringList confirmed_;
};

TEST_F(AddressDialogTest, RefusesABadAddressAndTakesAGoodOneOnReturn) {
    ScreenshotAllLooks("address");
    ui_.Type("owner@example");
    Click("addressConfirm");
    EXPECT_TRUE(IsShown("addressError"));
    EXPECT_FALSE(IsShown("addressHint"));
    ScreenshotAllLooks("address-error");

    ui_.Type(".org");
    EXPECT_FALSE(IsShown("addressError"));
    EXPECT_TRUE(IsShown("addressHint"));
    ui_.PressKey(Qt::Key_Return);
    EXPECT_EQ(confirmed_, QStringList{kAccount});
}

TEST_F(AddressDialogTest, StartsAfreshAndDropsTheCallbackOfAnInterruptedHide) {
    ui_.Type("someone");
    dialog_.Hide([] { FAIL(); });
    dialog_.CloseForLock();
    EXPECT_FALSE(dialog_.IsOpen());
    dialog_.Show();
    Settle();
    EXPECT_EQ(TextOf("addressInput"), "");
    EXPECT_TRUE(HasFocus("addressInput"));
}

class CodePanelTest : public LockFixture {
protected:
    CodePanelTest() {
        panel_.SetOnSuccess([this] { ++successes_; });
    }

    void Open(const QString& address = kAccount) {
        panel_.Open(address);
        Settle();
    }

    EmailCodePanel& panel_ =
        Compose<EmailCodePanel>(BelowTheLogo("EmailCodePanelScene { messageDialog: messages }"), "codePanel");
    int successes_ = 0;
};

TEST_F(CodePanelTest, MailedCodeSignsInOnceAndLeavesNothingBehind) {
    Open();
    Open("");
    ASSERT_EQ(mail_.mails.size(), 1);
    EXPECT_EQ(mail_.mails[0].recipient, kAccount);
    EXPECT_EQ(TextOf("codeAddress"), kAccount);
    EXPECT_TRUE(ui_.Find<TextField>("codeInput").IsMasked());
    ui_.Type("コード");
    ScreenshotAllLooks("code", [this] { ui_.Advance(250ms); });
    Erase();
    EXPECT_EQ(successes_, 0);

    ui_.Type(mail_.LastCode() + "x");
    EXPECT_EQ(successes_, 1);
    EXPECT_EQ(TextOf("codeInput"), "");
}

TEST_F(CodePanelTest, WrongCodeOfFullLengthIsAnsweredUntilTheNextKeystroke) {
    Open();
    const QString wrong = WrongCode();
    ui_.Type(wrong.left(5));
    EXPECT_FALSE(IsShown("codeWrong"));
    ui_.Type(wrong.right(1));
    EXPECT_TRUE(IsShown("codeWrong"));
    EXPECT_FALSE(IsShown("codeInstruction"));
    ScreenshotAllLooks("code-wrong");
    ui_.PressKey(Qt::Key_Backspace);
    EXPECT_FALSE(IsShown("codeWrong"));
    EXPECT_TRUE(IsShown("codeInstruction"));

    Erase();
    ui_.Type(mail_.LastCode());
    EXPECT_EQ(successes_, 1);
    EXPECT_FALSE(IsShown("codeWrong"));
}

TEST_F(CodePanelTest, CountsDownAndThenOffersANewCode) {
    panel_.Open(QString(90, 'w') + "@a-rather-long-domain.example.org");
    const QString expired = mail_.LastCode();
    EXPECT_EQ(TextOf("countdownLabel"), "Time left: 60 s");
    ui_.Advance(999ms);
    EXPECT_EQ(TextOf("countdownLabel"), "Time left: 60 s");
    ui_.Advance(58s + 1ms);
    EXPECT_EQ(TextOf("countdownLabel"), "Time left: 1 s");
    EXPECT_FALSE(IsShown("resendButton"));
    ui_.Advance(1s);
    ui_.Type(expired);
    EXPECT_EQ(successes_, 0);

    Settle();
    EXPECT_FALSE(IsShown("countdownLabel"));
    ScreenshotAllLooks("code-expired");
    Click("resendButton");
    EXPECT_TRUE(IsShown("countdownLabel"));
    ui_.Type(mail_.LastCode());
    EXPECT_EQ(successes_, 1);
}

TEST_F(CodePanelTest, FailedSendShowsAMessageAndAllowsAnotherAfterThreeSeconds) {
    mail_.hold = true;
    Open();
    mail_.FailHeld();
    Settle();
    EXPECT_EQ(Message(), MessageId::CodeNotSent);
    Click("messageSecond");
    EXPECT_TRUE(HasFocus("codeInput"));
    ui_.Advance(2500ms);
    Click("resendButton");
    EXPECT_EQ(mail_.mails.size(), 2);
}

TEST_F(CodePanelTest, CodeFromBeforeTheLockNeitherWorksNorBlocks) {
    Open();
    const QString stale = mail_.LastCode();
    panel_.CloseForLock();
    EXPECT_FALSE(panel_.IsOpen());
    Open();
    ui_.Type(stale);
    EXPECT_EQ(successes_, 0);
    Erase();
    ui_.Type(mail_.LastCode());
    EXPECT_EQ(successes_, 1);
}

TEST_F(CodePanelTest, AdviceTakesTurnsWithTheInstructionAndNoFramesRunBetween) {
    const auto count_frames_for = [this](Duration duration) -> Task<int> {
        int frames = 0;
        for (const Duration end = scheduler_.Now() + duration; scheduler_.Now() < end; ++frames)
            co_await stage_.NextFrameWithoutHurry();
        co_return frames;
    };
    const Node& instruction = ui_.Find("codeInstruction");
    const Node& advice = ui_.Find("codeAdvice");
    panel_.Open(kAccount);
    ui_.Advance(2900ms);
    EXPECT_EQ(advice.opacity(), 0);
    // One text is gone before the other appears in the same place.
    for (int step = 0; step < 12; ++step) {
        ui_.Advance(100ms);
        EXPECT_EQ(std::min(instruction.opacity(), advice.opacity()), 0) << step;
    }
    const Task<int> frames = count_frames_for(4s);
    ui_.Advance(5800ms);
    EXPECT_LE(rig_.Await(frames), 6);
    EXPECT_EQ(instruction.opacity(), 0);
    EXPECT_EQ(advice.opacity(), 1);
    ui_.Advance(1200ms);
    EXPECT_EQ(instruction.opacity(), 1);
}

class PasswordDialogTest : public LockFixture {
protected:
    PasswordDialogTest() {
        dialog_.SetOnSuccess([this] { ++successes_; });
    }

    void Open(std::string password) {
        dialog_.Open(kAccount, std::move(password));
        Settle();
    }

    PasswordUnlockDialog& dialog_ =
        Compose<PasswordUnlockDialog>(BelowTheLogo("PasswordUnlockDialogScene {}"), "passwordDialog");
    int successes_ = 0;
};

TEST_F(PasswordDialogTest, SignsInAtTheLastCharacterAndForgetsIt) {
    Open(kPassword);
    EXPECT_TRUE(ui_.Find<TextField>("passwordInput").IsMasked());
    ui_.Type(QString(kPassword).toLower());
    ScreenshotAllLooks("password");
    Erase();
    EXPECT_EQ(successes_, 0);
    ui_.Type(QString(kPassword) + "more");
    EXPECT_EQ(successes_, 1);
    EXPECT_EQ(TextOf("passwordInput"), "");

    Open(kPassword);
    ui_.PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(TextOf("passwordInput"), "");
    EXPECT_EQ(successes_, 1);
}

TEST_F(PasswordDialogTest, EmptyPasswordMatchesNothingNotEvenTheOneBefore) {
    Open("old");
    ui_.Type("o");
    Open("");
    EXPECT_EQ(TextOf("passwordInput"), "");
    ui_.Type("old");
    Erase();
    EXPECT_EQ(successes_, 0);
}

TEST_F(PasswordDialogTest, CodeCanBeAskedForFromTheKeyboard) {
    bool asked = false;
    dialog_.SetOnUseCode([&] { asked = true; });
    Open(kPassword);
    ui_.PressKey(Qt::Key_Tab);
    ui_.PressKey(Qt::Key_Return);
    EXPECT_TRUE(asked);
}

}  // namespace
}  // namespace keyfold
