#include "screens/lock/unlock/unlock_dialog.h"

#include "screens/lock/unlock/simple_panel.h"
#include "screens/lock/unlock/unlock_panel.h"
#include "tests/screens/lock/lock_fixture.h"

namespace keyfold {
namespace {

using Results = std::vector<UnlockResult>;

class UnlockDialogTest : public LockFixture {
protected:
    UnlockDialogTest() {
        dialog_.SetOnResult([this](UnlockResult result) { results_.push_back(result); });
    }

    void Open() {
        dialog_.Open();
        Settle();
    }

    UnlockDialog& dialog_ = Compose<UnlockDialog>(
        "UnlockDialogScene { messageDialog: messages }\nLockCoverScene {}", "unlockDialog");
    Results results_;
};

TEST_F(UnlockDialogTest, PasswordUnlocksOnceAndIsAskedForAgain) {
    UsePassword("x");
    Open();
    ScreenshotAllLooks("unlock-password");
    EXPECT_TRUE(ui_.Find<TextField>("unlockPasswordInput").IsMasked());
    ui_.Type("xx");
    ui_.PressKey(Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(dialog_.IsOpen());
    EXPECT_EQ(results_, Results{UnlockResult::Unlocked});

    UsePassword("new");
    Open();
    EXPECT_EQ(TextOf("unlockPasswordInput"), "");
    ui_.Type("x");
    Erase();
    ui_.PressKey(Qt::Key_Escape);
    EXPECT_EQ(results_, (Results{UnlockResult::Unlocked, UnlockResult::Cancelled}));
    EXPECT_TRUE(mail_.mails.empty());
}

TEST_F(UnlockDialogTest, EmptyPasswordFallsBackToACodeThatOutlivesACancel) {
    UsePassword("");
    Open();
    EXPECT_EQ(rig_.Record().lock_mode, LockMode::EmailCode);
    EXPECT_FALSE(IsShown("unlockPasswordInput"));
    EXPECT_TRUE(ui_.Find<TextField>("unlockCodeInput").IsMasked());
    ui_.Type("?");
    ScreenshotAllLooks("unlock-code", [this] { ui_.Advance(250ms); });
    Click("unlockCancel");

    Open();
    EXPECT_EQ(mail_.mails.size(), 1);
    ui_.Type(mail_.LastCode());
    EXPECT_EQ(results_, (Results{UnlockResult::Cancelled, UnlockResult::Unlocked}));
}

TEST_F(UnlockDialogTest, WrongCodeOfFullLengthIsAnsweredUntilTheNextKeystroke) {
    Open();
    ui_.Type(WrongCode());
    EXPECT_TRUE(IsShown("unlockCodeWrong"));
    ScreenshotAllLooks("unlock-code-wrong");
    ui_.Type("x");
    EXPECT_FALSE(IsShown("unlockCodeWrong"));
    Erase();
    ui_.Type(mail_.LastCode());
    EXPECT_EQ(results_, Results{UnlockResult::Unlocked});
}

TEST_F(UnlockDialogTest, PasswordUserMayAskForACodeAndForAnother) {
    UsePassword(kPassword);
    Open();
    Click("unlockUseCode");
    EXPECT_FALSE(IsShown("unlockPasswordInput"));
    ui_.Advance(60s);
    Click("resendButton");
    EXPECT_EQ(mail_.mails.size(), 2);
    ui_.Type(mail_.LastCode());
    EXPECT_EQ(results_, Results{UnlockResult::Unlocked});
}

TEST_F(UnlockDialogTest, FailedSendKeepsItOpenAndDoesNotHoldUpTheNextVisit) {
    mail_.hold = true;
    Open();
    mail_.FailHeld();
    Settle();
    EXPECT_EQ(Message(), MessageId::CodeNotSent);
    Click("messageSecond");
    EXPECT_TRUE(results_.empty());
    EXPECT_FALSE(IsShown("unlockRecipient"));
    EXPECT_EQ(TextOf("countdownLabel"), "Time left: 29 s");

    ui_.PressKey(Qt::Key_Escape);
    Open();
    ASSERT_EQ(mail_.mails.size(), 2);
    EXPECT_TRUE(IsShown("unlockRecipient"));

    Click("unlockCancel");
    mail_.FailHeld();
    Settle();
    EXPECT_EQ(Message(), std::nullopt);
    Open();
    EXPECT_EQ(mail_.mails.size(), 3);
}

TEST_F(UnlockDialogTest, LockClosesItSilentlyAndWithdrawsTheCode) {
    mail_.hold = true;
    Open();
    const QString stale = mail_.LastCode();
    ui_.Type("ab");
    dialog_.CloseForLock();
    EXPECT_FALSE(dialog_.IsOpen());
    EXPECT_EQ(TextOf("unlockCodeInput"), "");

    Open();
    mail_.FailHeld();
    ui_.Type(stale);
    EXPECT_EQ(Message(), std::nullopt);
    EXPECT_TRUE(results_.empty());
    Erase();
    ui_.Type(mail_.LastCode());
    EXPECT_EQ(results_, Results{UnlockResult::Unlocked});
}

TEST_F(UnlockDialogTest, HostMayNameAndRefuseTheAddress) {
    auto& panel = ui_.Find<UnlockPanel>("unlockPanel");
    panel.SetAddressValidator(UnlockPanel::IsValidEmail);
    for (const char* address : {"", "refused", "other@example.org"}) {
        panel.SetAddressProvider([=] { return address; });
        Open();
    }
    ASSERT_EQ(mail_.mails.size(), 1);
    EXPECT_EQ(mail_.mails[0].recipient, "other@example.org");
}

TEST_F(UnlockDialogTest, CoverIsOpaqueAndTakesTheKeyboardAtOnce) {
    UsePassword("x");
    Open();
    auto& cover = ui_.Find<SimplePanel>("lockCover");
    cover.Show();
    EXPECT_EQ(cover.opacity(), 1);
    ui_.Type("x");
    EXPECT_TRUE(results_.empty());
    ScreenshotAllLooks("cover");
    cover.Hide();
    Settle();
    EXPECT_FALSE(cover.IsOpen());
}

}  // namespace
}  // namespace keyfold
