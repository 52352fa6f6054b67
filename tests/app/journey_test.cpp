/*
 * Takes the app through whole stretches of use, from the first run to a restart, and checks what
 * is shown, copied, mailed and saved. Each test builds its own World and a Device on it, so
 * nothing carries over between tests. Device's verbs wait on the virtual clock for what they need
 * and throw if it does not come, so many steps check something without an expectation of their
 * own. Where something must not happen, the test lets a few seconds pass first and then looks.
 */
#include <gmock/gmock.h>

#include "platform/files.h"
#include "tests/app/device.h"
#include "tests/support/fixtures.h"

namespace keyfold {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The frames that come in ten seconds once five have passed without input.
int IdleFrames(Device& device) {
    // Lets the animations of the last click run out, so that they are not counted.
    device.Wait(5s);
    return device.Ui().CountFramesOver(10s);
}

TEST(Journey, TheFrameLoopIdlesWhileTheSyncTargetIsChosen) {
    World world;
    Device device(world);
    device.BeginFirstRun();
    device.ChooseLockMode(LockMode::AppPassword);
    device.WaitFor("syncModeConfirm");
    // Eleven frames in ten seconds leave room for one a second and one more, far below what a
    // running animation would draw.
    EXPECT_LE(IdleFrames(device), 11);
    device.Click("syncModeConfirm");
    device.WaitFor("entryList");

    // The target can be chosen from the settings too, and the loop has to come to rest there as
    // well.
    device.OpenSettings();
    device.Click("settingsSyncTarget");
    EXPECT_LE(IdleFrames(device), 11);
}

TEST(Journey, FirstRunAndUnlockTakeCodesThatWentThroughARealServer) {
    World world(World::Mail::RealServer);
    Device device(world);
    device.FirstRun(LockMode::EmailCode);
    EXPECT_THAT(world.mail_server->Received().at(0).recipients, ElementsAre(World::kAccount));
    EXPECT_TRUE(device.Shows("emptyVaultNotice"));
    device.AddEntry("bank");
    // This code has already served the first run. It is kept to show that it does not work a
    // second time.
    const QString spent = world.LatestCode();

    device.LetItLock();
    device.Ui().Type(spent);
    // Gives a wrong acceptance time to show before the check that the list stayed away.
    device.Wait(3s);
    EXPECT_FALSE(device.Shows("entryList"));
    device.Fill("codeInput", world.LatestCode());
    device.WaitFor("entryList");
    // One mail for the first run and one for the lock: the refused code has not caused a third.
    EXPECT_EQ(world.MailCount(), 2U);
    EXPECT_THAT(device.ListedTitles(), ElementsAre("bank"));
}

TEST(Journey, EntriesAreAddedFoundCopiedEditedAndDeletedAndARestartFindsThem) {
    World world;
    Device device(world);
    device.FirstRun();
    device.AddEntry("bank", "s3cret");
    device.AddEntry("郵便局");
    device.AddEntry("shop");

    device.Search("ban");
    EXPECT_THAT(device.ListedTitles(), ElementsAre("bank"));
    // Clicking the second field's value in the row copies the password without opening the editor.
    device.Click("rowField1", &device.Row("bank"));
    EXPECT_THAT(device.desktop.copied, ElementsAre("s3cret"));

    device.Click("rowTitle", &device.Row("bank"));
    // The copy takes a new title but keeps the password. The original is deleted below, so the
    // later copy of "s3cret" from "broker" shows that the duplicate stands on its own.
    device.Click("duplicateButton");
    device.Fill("titleInput", "broker");
    device.LeaveEditor();
    device.RenameEntry("shop", "market");
    device.DeleteEntry("bank");

    device.Restart();
    device.Unlock();
    EXPECT_THAT(device.ListedTitles(), testing::UnorderedElementsAre("broker", "market", "郵便局"));
    device.Click("rowField1", &device.Row("broker"));
    // The recording desktop belongs to the device and not to the app, so the copy made before the
    // restart is still in its list.
    EXPECT_THAT(device.desktop.copied, ElementsAre("s3cret", "s3cret"));
    device.OpenSettings();
    EXPECT_EQ(device.TextOf("settingsAccount"), World::kAccount);
    device.LeaveSettings();
}

TEST(Journey, AWrongPasswordStaysOutsideAndACodeCanStandInForIt) {
    World world;
    Device device(world);
    device.FirstRun();
    device.LetItLock();
    EXPECT_EQ(device.TextOf("passwordInput"), "");
    device.Ui().Type("not the password");
    device.Press(Qt::Key_Return);
    device.Wait(3s);
    EXPECT_FALSE(device.Shows("entryList"));
    // The only mail is that of the first run: a wrong password does not send a code by itself.
    EXPECT_EQ(world.MailCount(), 1U);

    device.Click("useCodeButton");
    EXPECT_FALSE(device.Shows("startupBack"));
    device.Press(Qt::Key_Escape);
    // Unlock types for whichever input is open, so the Escape before it must leave one of the two
    // usable.
    device.Unlock();
    EXPECT_TRUE(device.Shows("entryList"));
}

TEST(Journey, AMistypedAddressIsNeverSavedAndItsCodeProvesNoOther) {
    World world;
    Device device(world);
    device.Fill("addressInput", "onwer@example.org");
    device.Press(Qt::Key_Return);
    device.WaitFor("codeInput");
    device.CloseWindow();
    // The address was typed but never proven. Had it been saved, the new start would not ask for
    // one, and the next Fill would throw.
    device.Restart();

    device.Fill("addressInput", "stranger@example.org");
    device.Press(Qt::Key_Return);
    device.WaitFor("codeInput");
    const QString strangers = world.LatestCode();
    device.Press(Qt::Key_Escape);
    EXPECT_EQ(device.TextOf("addressInput"), "stranger@example.org");
    device.Fill("addressInput", World::kAccount);
    device.Press(Qt::Key_Return);
    // The code is genuine but was mailed for the other address, so it must not lead on to the
    // choice of the lock mode.
    device.Fill("codeInput", strangers);
    device.Wait(1s);
    EXPECT_FALSE(device.Shows("securityPanel"));

    device.Fill("codeInput", world.LatestCode());
    device.ChooseLockMode(LockMode::EmailCode);
    device.Click("syncModeConfirm");
    device.WaitFor("entryList");
    EXPECT_EQ(device.OnDisk().settings.Current().name, World::kAccount);
}

TEST(Journey, AnUnreadableVaultIsReportedAndSurvivesTheNewFirstRun) {
    World world;
    Device device(world);
    device.FirstRun();
    const Bytes damaged = ToBytes("what is left of a vault");
    // Overwrites the vault while the app still runs, so the restart has to follow before anything
    // is saved again.
    Files::WriteAtomically(device->vault.file.Path(), damaged);

    device.Restart();
    device.Answer(MessageId::VaultDamaged);
    device.FirstRun();
    int kept = 0;
    // Looks for the damaged bytes by content, so the test does not depend on the name they are
    // kept under. Exactly one file must hold them.
    for (const auto& file : std::filesystem::directory_iterator(device.DataFolder()))
        kept += file.is_regular_file() && ReadBytes(file.path()) == damaged ? 1 : 0;
    EXPECT_EQ(kept, 1);
    EXPECT_THAT(device.SavedTitles(), IsEmpty());
}

TEST(Journey, TheSplashStaysForItsTimeAndATapShortensOnlyItsSecondPart) {
    World world;
    Device device(world);
    const auto splash_time = [&](Duration tap_at) {
        device.Restart();
        const Duration start = world.clock.Monotonic();
        device.Wait(tap_at);
        device.Ui().Click(device.Ui().Find("splash"));
        // The splash stops taking input before it has faded, so the time runs until it is out of
        // sight as well.
        device.WaitUntil([&] { return !device.TakesInput("splash") && !device.Shows("splash"); }, "the end");
        return ToSeconds(world.clock.Monotonic() - start);
    };
    constexpr double kFade = 0.3;
    // A tap at 0.5 s does not shorten the splash: 1.75 s and the fade make 2.05 s. A tap at 1.1 s
    // ends it at 1.15 s, which makes 1.45 s with the fade.
    EXPECT_NEAR(splash_time(500ms), 1.75 + kFade, 0.1);
    EXPECT_NEAR(splash_time(1100ms), 1.15 + kFade, 0.1);
}

TEST(Journey, TheChosenLanguageHoldsAtOnceAndAfterARestart) {
    World world;
    Device device(world);
    const auto screenshots = [&](const QString& name) {
        for (const bool dark : {true, false}) {
            device->presentation.theme.SetDark(dark);
            // Applies the theme at once, so that the screenshot does not catch the old colours.
            device->presentation.theme.ApplyAll();
            device.Ui().Screenshot(name + (dark ? "-dark" : "-light"));
        }
    };
    device.WaitFor("addressInput");
    screenshots("address-en");
    device.Click("secondOption", &device.Ui().Find("languageSwitch"));
    device.Fill("addressInput", World::kAccount);
    device.Press(Qt::Key_Return);
    device.WaitFor("codeInput");
    screenshots("code-ja");
    // The mail is written in the chosen language too, not just the screens.
    EXPECT_THAT(world.mailbox.received.at(0).subject, testing::HasSubstr("確認コード"));

    device->preferences.SetOption(DarkMode::On);
    device.diagnostics = true;
    device.Restart();
    // Falls within the splash, which lasts 1.75 s without a tap.
    device.Wait(1200ms);
    device.Ui().Screenshot("splash-ja-dark");
    device.WaitFor("addressInput");
    // The device's system language is still English, so Japanese can only come from the saved
    // choice.
    EXPECT_FALSE(device->presentation.language_switch.GetLanguage());
    EXPECT_TRUE(device->presentation.theme.IsDark());
    EXPECT_TRUE(device.Shows("diagnostics"));
}

}  // namespace
}  // namespace keyfold
