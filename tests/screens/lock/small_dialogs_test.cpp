#include "screens/lock/external/status_wait_dialog.h"
#include "screens/lock/security/lock_mode_dialog.h"
#include "screens/lock/security/set_password_dialog.h"
#include "tests/screens/lock/lock_fixture.h"

namespace keyfold {
namespace {

using SmallDialogsTest = LockFixture;

TEST_F(SmallDialogsTest, NewPasswordMustBeTypedTwiceAlike) {
    auto& dialog = Compose<SetPasswordDialog>("SetPasswordDialogScene {}", "setPasswordDialog");
    int successes = 0;
    dialog.SetOnSuccess([&] { ++successes; });
    dialog.Open();
    Settle();
    Click("newPasswordConfirm");
    EXPECT_TRUE(IsShown("newPasswordError"));

    ui_.Type("(.)");
    ui_.PressKey(Qt::Key_Tab);
    ui_.Type("(.");
    Click("newPasswordConfirm");
    EXPECT_FALSE(IsShown("newPasswordError"));
    EXPECT_TRUE(IsShown("confirmationError"));
    EXPECT_EQ(ui_.Find("newPasswordStrength").opacity(), 1);
    EXPECT_FALSE(dialog.IsPasswordSet());
    EXPECT_EQ(rig_.Record().lock_mode, LockMode::EmailCode);
    ScreenshotAllLooks("set-password");

    ui_.Type(")");
    ui_.PressKey(Qt::Key_Return);
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(dialog.IsPasswordSet());
    EXPECT_EQ(rig_.Record().lock_mode, LockMode::AppPassword);
    EXPECT_EQ(rig_.Record().app_password, "(.)");

    dialog.CloseForLock();
    EXPECT_EQ(TextOf("newPasswordInput") + TextOf("confirmationInput"), "");
}

TEST_F(SmallDialogsTest, LockModeIsSetBeforeTheHostHearsOfIt) {
    auto& dialog = Compose<LockModeDialog>("LockModeDialogScene {}", "lockModeDialog");
    std::vector<LockMode> modes;
    dialog.SetOnChosen([&] { modes.push_back(rig_.Record().lock_mode); });
    dialog.Open();
    Settle();
    ScreenshotAllLooks("lock-mode");
    Click("lockModePassword");
    Click("lockModeEmail");
    EXPECT_EQ(modes, (std::vector{LockMode::AppPassword, LockMode::EmailCode}));
}

TEST_F(SmallDialogsTest, StatusWaitReportsOnlyASuccess) {
    auto& dialog =
        Compose<StatusWaitDialog>("StatusWaitDialogScene { messageDialog: messages }", "statusWaitDialog");
    std::string heard;
    dialog.SetOnSuccess([&] { heard += "success "; });
    dialog.SetOnCancel([&] { heard += "cancel "; });
    dialog.Show("Touch the sensor.");
    dialog.Show("");
    Settle();
    EXPECT_EQ(TextOf("statusText"), "Touch the sensor.");
    ScreenshotAllLooks("status-wait");

    for (const ExternalStatus status : {ExternalStatus::NoResult, ExternalStatus::Failed}) {
        Click("statusCheck");
        EXPECT_EQ(Message(), std::nullopt);
        external_.Set(status);
        Settle();
    }
    EXPECT_EQ(Message(), MessageId::ExternalUnlockFailed);
    Click("messageSecond");
    Click("statusCancel");

    dialog.Begin();
    EXPECT_EQ(TextOf("statusText"), "");
    external_.Set(ExternalStatus::Succeeded);
    Settle();
    EXPECT_EQ(heard, "cancel success ");
}

TEST_F(SmallDialogsTest, StatusWaitLetsTheFrameLoopIdleUntilTheOutcome) {
    auto& dialog =
        Compose<StatusWaitDialog>("StatusWaitDialogScene { messageDialog: messages }", "statusWaitDialog");
    bool succeeded = false;
    dialog.SetOnSuccess([&] { succeeded = true; });
    dialog.Show("Touch the sensor.");
    Settle();
    Click("statusCheck");
    ui_.Advance(5s);
    EXPECT_LE(ui_.CountFramesOver(10s), 11);

    external_.Set(ExternalStatus::Succeeded);
    Settle();
    EXPECT_TRUE(succeeded);
}

}  // namespace
}  // namespace keyfold
