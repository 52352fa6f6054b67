/*
 * Drives the settings screen together with the entry list, sub-panels, dialogs and lock watchdog,
 * wired to one another in a single QML tree. A test alters the record in memory, opens the screen,
 * clicks rows by `objectName` and answers the messages that follow. It then compares labels, the
 * record in memory and the state read back from disk, which differ until a save has succeeded.
 * Fake providers that fail or throw, and outages of the data folder, bring about the error
 * messages.
 */
#include "screens/settings/settings_screen.h"

#include <gmock/gmock.h>

#include "scene/scroll_view.h"
#include "scene/text_field.h"
#include "screens/entries/entry_list_screen.h"
#include "screens/presentation/widgets/slider.h"
#include "screens/startup/auto_lock_watchdog.h"
#include "screens/startup/open_views.h"
#include "tests/scene/fake_desktop.h"
#include "tests/screens/sync/sync_screens_fixture.h"
#include "tests/vault/sample_entries.h"
#include "vault/remote/vault_names.h"
#include "vault/workbook/entry_spreadsheet.h"

namespace keyfold {
namespace {

using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using enum MessageChoice;

// The pieces refer to one another by `id`, which resolves within one QML document, so the
// constructor joins these strings under a single root. `sync`, `uploads`, `message` and `busy`
// have to come from the other strings joined there.
const QByteArray kScreens = R"(
    Node { id: startup; objectName: "startup"; active: false }
    EntryListScreenScene { id: list; editorScreen: editor; guardedPanel: settings; unlockDialog: unlock }
    EntryEditorScreenScene { id: editor; listScreen: list; messageDialog: message }
    SettingsScreenScene {
        id: settings
        startupScreen: startup; entryList: list; characterImage: list.ownCharacter; backButton: back
        syncPanel: sync; securityPanel: security; passwordPanel: password; characterPicker: picker
        watchdog: autoLock; runner: uploads; dialog: message; overlay: busy
    }
    SecurityModePanelScene { id: security; passwordPanel: password; messageDialog: message }
    PasswordStrengthMeterScene { id: password }
    CharacterPickerScene { id: picker }
)";

// Joined after the screens and the sync panels, because Qt Quick paints later siblings over
// earlier ones: the back button, the unlock dialog and the lock cover have to lie on top.
const QByteArray kAbovePanels = R"(
    SettingsBackButtonScene { id: back }
    UnlockDialogScene { id: unlock; messageDialog: message }
    LockCoverScene { id: lockCover }
    AutoLockWatchdog {
        id: autoLock
        objectName: "watchdog"; cover: lockCover; startupScreen: startup; overlay: busy; dialog: message
    }
)";

class SettingsScreenTest : public SyncScreensFixture {
protected:
    // Provides the services before the tree that may look them up is loaded, then activates the
    // list, so that a test starts where a user would open the settings from.
    SettingsScreenTest() {
        preferences_.Load(Language::English);
        stage_.Provide(preferences_);
        stage_.Provide<Desktop>(desktop_);
        Load("Node { anchors.fill: parent\n" + kScreens + kSyncPanels + kAbovePanels + kNotices + "}");
        List().SetActive(true);
        Settle();
    }

    SettingsScreen& Screen() { return ui_.Find<SettingsScreen>("settingsScreen"); }
    EntryListScreen& List() { return ui_.Find<EntryListScreen>("entryList"); }
    AutoLockWatchdog& Watchdog() { return ui_.Find<AutoLockWatchdog>("watchdog"); }
    ScrollView& Content() { return *Screen().findChild<ScrollView*>(); }
    // Reads the record from disk, whereas `rig_.Record()` is the one in memory. Comparing the two
    // tells a saved change from one not yet written.
    AppRecord Stored() { return rig_.OnDisk().settings.Current(); }

    void Open() {
        Screen().SetActive(true);
        Settle();
    }

    void Escape() {
        ui_.PressKey(Qt::Key_Escape);
        Settle();
    }

    /// Scrolls down to a row, clicks it and answers its question.
    void Ask(const QString& row, MessageId question, MessageChoice choice = First) {
        ui_.Wheel(Content(), 20);
        Settle();
        Click(row);
        Answer(question, choice);
    }

    // Must be declared before `preferences_`, which is built on it. These members are destroyed
    // before the base's stage, which `TearDown` has emptied by then.
    PreferenceStore store_{rig_.folder / "preferences"};
    UserPreferences preferences_{store_};
    FakeDesktop desktop_;
};

TEST_F(SettingsScreenTest, ItShowsTheRecordAndFollowsItsSubPanels) {
    rig_.Record().name = "somebody.with.a.very.long.name@a-department.of.a-large-company.example.org";
    Open();
    EXPECT_EQ(TextOf("settingsAccount").toStdString(), rig_.Record().name);
    EXPECT_EQ(TextOf("settingsSyncTargetName"), "No sync");
    EXPECT_FALSE(List().IsActive());

    Click("settingsSyncTarget");
    Click("targetB");
    Click("folderSettings");
    // The back button closes the innermost panel first: the folder panel goes and the sync panel
    // stays until the Escape below.
    Click("settingsBack");
    EXPECT_TRUE(IsShown("syncModePanel") && !IsShown("folderPanel"));
    ui_.Screenshot("settings-sync");
    Escape();
    EXPECT_EQ(TextOf("settingsSyncTargetName").toStdString(), clouds_.b.display_name);

    const QString no_character = TextOf("settingsCharacterName");
    Click("settingsCharacter");
    Click("character1");
    Escape();
    EXPECT_NE(TextOf("settingsCharacterName"), no_character);
    EXPECT_TRUE(Screen().IsActive() && !IsShown("characterPicker"));

    ScreenshotAllLooks("settings-top");
    Content().SetOffset(Content().MaxOffset());
    ScreenshotAllLooks("settings-bottom", [this] { Screen().RefreshVersionLabel(); });
}

TEST_F(SettingsScreenTest, LeavingSavesOnlyWhatWasChangedAndTellsOfAFailure) {
    // Changed in memory without a save. Opening and leaving must not write it, so the disk still
    // says 0 below and no upload becomes pending.
    rig_.Record().auto_lock_index = 2;
    Open();
    Escape();
    EXPECT_TRUE(List().TakesInput() && !Screen().IsActive() && !IsShown("settingsBack"));
    EXPECT_FALSE(rig_->pending.IsUploadPending());
    EXPECT_EQ(Stored().auto_lock_index, 0);
    EXPECT_FALSE(Watchdog().IsWatching());

    Open();
    // The click lands on index 3, the middle of 0 to 6, which stands for one hour. The watchdog
    // takes the new interval at once, before the screen is left and the record saved.
    Click("autoLockSlider");
    EXPECT_EQ(TextOf("autoLockLabel"), "After 1 hour without input");
    EXPECT_EQ(Watchdog().IdleInterval(), 1h);
    {
        const FolderOutage outage(rig_.DataFolder());
        Escape();
        Answer(MessageId::LocalFileFailed);
    }
    // Nothing is changed during this visit. The index that the outage kept off the disk must still
    // be owed, so that this second close writes the 3.
    Open();
    Click("settingsBack");
    EXPECT_EQ(Stored().auto_lock_index, 3);

    // An index beyond the last step is corrected in the record itself when the screen opens, not
    // just in the slider: 9 becomes 6.
    rig_.Record().auto_lock_index = 9;
    Open();
    EXPECT_EQ(rig_.Record().auto_lock_index, 6);
    EXPECT_EQ(ui_.Find<Slider>("autoLockSlider").Value(), 6);
}

TEST_F(SettingsScreenTest, BackFromTheAppPasswordDependsOnWhatWasTyped) {
    Open();
    Click("settingsSecurity");
    Click("securityPasswordOption");
    // Nothing has been typed, so the first Escape leaves the password panel without a question and
    // the second leaves the security panel. The lock mode stays as it was.
    Escape();
    Escape();
    EXPECT_EQ(rig_.Record().lock_mode, LockMode::EmailCode);

    Click("settingsSecurity");
    Click("securityPasswordOption");
    ui_.Type("a");
    Escape();
    // The second choice goes back to the field with the focus in it; the first, taken below,
    // accepts the weak password and leaves the warning showing.
    Answer(MessageId::ConfirmWeakPassword, Second);
    EXPECT_TRUE(ui_.Find<TextField>("appPasswordInput").IsFocused());
    Escape();
    Answer(MessageId::ConfirmWeakPassword, First);
    EXPECT_TRUE(IsShown("securityWarning") && !IsShown("appPasswordPanel"));

    Click("securityPasswordOption");
    // Typing adds to what the field already holds. The password grows from "a" to "a1Q" and then
    // to the full "a1Q7#mz-41 Lw!x9" that is stored at the end, passing through three grades:
    // asked about, warned about, accepted silently.
    ui_.Type("1Q");
    Escape();
    EXPECT_TRUE(IsShown("securityWarning")) << "weak, but not so weak that the user is asked";
    EXPECT_FALSE(IsShown("appPasswordPanel") || IsShown("message"));

    Click("securityPasswordOption");
    ui_.Type("7#mz-41 Lw!x9");
    Escape();
    EXPECT_FALSE(IsShown("securityWarning") || IsShown("appPasswordPanel") || IsShown("message"));
    Escape();
    EXPECT_EQ(TextOf("settingsLockMode"), "With the app password");
    Escape();
    EXPECT_EQ(Stored().app_password, "a1Q7#mz-41 Lw!x9");
}

TEST_F(SettingsScreenTest, TheKeyboardReachesTheRowsAndTheThemeIsRemembered) {
    Open();
    ui_.PressKey(Qt::Key_Tab);
    ui_.PressKey(Qt::Key_Return);
    Settle();
    EXPECT_TRUE(IsShown("syncModePanel"));
    ui_.PressKey(Qt::Key_Tab);
    ui_.PressKey(Qt::Key_Tab);
    ui_.PressKey(Qt::Key_Space);
    Settle();
    // The settings are still open here, so a switch of target is written by itself and does not
    // wait for the screen to be left.
    EXPECT_EQ(Stored().GetSyncMode(), SyncMode::TargetA);
    Escape();

    Click("secondOption", &Screen());
    EXPECT_TRUE(presentation_.theme.IsDark());
    // A second store on the same folder sees what was really written; a theme remembered in memory
    // alone would fail here.
    PreferenceStore store(rig_.folder / "preferences");
    UserPreferences reloaded(store);
    reloaded.Load();
    EXPECT_EQ(reloaded.GetValues()->dark_mode, DarkMode::On);
}

TEST_F(SettingsScreenTest, CancellingAQuestionDoesNothing) {
    // With no sync target, export and import would answer with `NoSyncTarget` instead of asking,
    // and there would be no question to cancel.
    rig_.Record().sync_provider_a = true;
    const AppRecord before = rig_.Record();
    Open();
    Ask("settingsExport", MessageId::ConfirmExport, Second);
    Ask("settingsImport", MessageId::ConfirmImport, Second);
    Ask("settingsNewVaultId", MessageId::ConfirmNewVaultId, Second);
    Click("settingsSignOut");
    // Escape counts as declining, and it must reach the dialog alone: the settings screen still
    // takes input afterwards.
    Escape();
    // Gives a transfer that was started by mistake the time to show up in the fake's list of
    // calls.
    ui_.Advance(5s);

    EXPECT_TRUE(Screen().TakesInput());
    EXPECT_EQ(rig_.Record(), before);
    EXPECT_THAT(rig_.Fake().calls, IsEmpty());
}

TEST_F(SettingsScreenTest, WithoutASyncTargetExportAndImportSaySoAtOnceAndPointWithinTheScreen) {
    Open();
    for (const auto& [language, settings] :
         {std::pair(Language::English, "Settings"), {Language::Japanese, "設定"}}) {
        SetLanguage(language);
        for (const char* row : {"settingsExport", "settingsImport"}) {
            ui_.Wheel(Content(), 20);
            Settle();
            Click(row);
            // The message is answered straight after the click, with no confirmation in between.
            // It must not send the user to the settings, where they already are, and each language
            // has its own word to look for.
            EXPECT_THAT(Answer(MessageId::NoSyncTarget).toStdString(), Not(HasSubstr(settings))) << row;
        }
    }
    EXPECT_THAT(rig_.Fake().calls, IsEmpty());
}

TEST_F(SettingsScreenTest, AnExportSaysHowItEnded) {
    const auto expect = [&](MessageId outcome) {
        Ask("settingsExport", MessageId::ConfirmExport);
        Answer(outcome);
    };
    Open();
    rig_.Record().sync_provider_a = true;
    expect(MessageId::ExportFinished);
    // The provider throws here instead of reporting a failure, and both must end in the same
    // message.
    rig_.Fake().throwing = {Call::Upload};
    expect(MessageId::TransferFailed);
    // Longer than the 32,767 characters that a spreadsheet cell can hold. The upload is still set
    // to throw, so getting `WorkbookNotBuilt` shows that the workbook is built before the provider
    // is asked for anything.
    rig_.Entries()[0]->memo.assign(40'000, 'x');
    expect(MessageId::WorkbookNotBuilt);
}

TEST_F(SettingsScreenTest, AnImportSaysHowItEnded) {
    const auto expect = [&](MessageId outcome) {
        Ask("settingsImport", MessageId::ConfirmImport);
        return Answer(outcome).toStdString();
    };
    Open();
    rig_.Record().sync_provider_a = true;
    expect(MessageId::WorkbookNotFound);
    // `operator[]` creates the remote file, and the reference lets the assignments below replace
    // what the provider serves. Until this line the file was absent, hence `WorkbookNotFound`
    // above.
    Bytes& workbook = (*rig_.Fake().files)[VaultNames::GetExportFileName(&rig_.Record())];
    workbook = ToBytes("broken");
    expect(MessageId::WorkbookUnreadable);
    workbook = EntrySpreadsheet::Export({}).value.value();
    EXPECT_THAT(expect(MessageId::WorkbookUnreadable), HasSubstr("no entries"))
        << "a workbook of headings only";
    rig_.Fake().failing = {Call::Download};
    expect(MessageId::TransferFailed);
    rig_.Fake().failing.clear();
    // Four imports have failed by now, and none of them may have touched the entries.
    EXPECT_THAT(TitlesOf(rig_.Entries()), ElementsAre("one", "two"));

    rig_.AddEntry("three");
    workbook = EntrySpreadsheet::Export(rig_.Entries()).value.value();
    {
        const FolderOutage outage(rig_.DataFolder());
        expect(MessageId::LocalFileFailed);
    }
    // Memory now holds "one" and an entry that the workbook lacks, while the workbook holds "one",
    // "two" and "three". Two entries come in and one goes, hence the 2 and the 1 in the message.
    rig_.Entries().resize(1);
    rig_.AddEntry("not in the workbook");
    EXPECT_THAT(expect(MessageId::ImportFinished), ContainsRegex("2.*0.*1"));
    EXPECT_THAT(TitlesOf(rig_.OnDisk().entries.entries), ElementsAre("one", "three", "two"));
    EXPECT_EQ(List().ShownEntries(), rig_.Entries());
}

TEST_F(SettingsScreenTest, ANewVaultIdSaysHowItEnded) {
    const auto expect = [&](MessageId outcome) {
        Ask("settingsNewVaultId", MessageId::ConfirmNewVaultId);
        Answer(outcome);
        // The stored id is empty at first and may be filled only when the renewal is reported as
        // done, so a failed upload must leave the disk without one.
        EXPECT_EQ(Stored().vault_id.empty(), outcome != MessageId::VaultIdRenewed);
    };
    rig_.Record().sync_provider_a = true;
    Open();
    {
        const FolderOutage outage(rig_.DataFolder());
        // Spelled out because `expect` would read the stored record while the folder is still out.
        Ask("settingsNewVaultId", MessageId::ConfirmNewVaultId);
        Answer(MessageId::LocalFileFailed);
    }
    rig_.Fake().failing = {Call::Upload};
    expect(MessageId::TransferFailed);
    rig_.Fake().failing.clear();
    expect(MessageId::VaultIdRenewed);
}

TEST_F(SettingsScreenTest, SigningOutEndsTheRetriesAndLeadsToTheStart) {
    // Sets the watchdog going, so that the check after the sign-out has something to see stopped.
    Watchdog().Restart();
    rig_.Record().sync_provider_a = true;
    rig_.Fake().failing = {Call::Upload};
    rig_.Save();
    // Two minutes of refused uploads leave one owed and its indicator on screen. Signing out has
    // to end both.
    ui_.Advance(2min);
    Open();

    Ask("settingsSignOut", MessageId::ConfirmSignOut);
    EXPECT_FALSE(Watchdog().IsWatching());
    ui_.Advance(3s);

    EXPECT_TRUE(IsShown("startup"));
    EXPECT_FALSE(Screen().IsActive() || List().IsActive() || IsShown("settingsBack") ||
                 IsShown("syncIndicator"));
    EXPECT_THAT(List().ShownEntries(), IsEmpty());
    EXPECT_FALSE(Stored().AnySyncTarget());
    // Signing out empties the list and drops the sync targets, but the entries stay on disk.
    EXPECT_THAT(TitlesOf(rig_.OnDisk().entries.entries), ElementsAre("one", "two"));
}

TEST_F(SettingsScreenTest, TheEndOfTheSettingsLeavesRoomForTheSyncChip) {
    rig_.Record().sync_provider_a = true;
    rig_.Fake().failing = {Call::Upload};
    rig_.Save();
    ui_.Advance(2min);
    Open();
    // Without a visible chip the overlap checks below would prove nothing, so the test stops here
    // if the failed uploads have not raised it.
    ASSERT_TRUE(IsShown("syncIndicatorChip"));
    // Laid out first, as the window has been by the time that anyone scrolls it.
    ui_.Render();
    Content().SetOffset(Content().MaxOffset());
    Settle();

    const QRectF chip = ui_.RectOf(ui_.Find<QQuickItem>("syncIndicatorChip"));
    for (const char* last : {"settingsSignOut", "settingsVersion"}) {
        const QRectF row = ui_.RectOf(ui_.Find<QQuickItem>(last));
        EXPECT_FALSE(row.intersects(chip))
            << last << " ends at " << row.bottom() << ", the chip begins at " << chip.top();
    }
    ScreenshotAllLooks("settings-end-with-sync-chip");
}

TEST_F(SettingsScreenTest, ASignOutThatCannotBeWrittenSaysSo) {
    Open();
    // Lasts to the end of the test. The failure is reported, yet the sign-out still leads to the
    // start.
    const FolderOutage outage(rig_.DataFolder());
    Ask("settingsSignOut", MessageId::ConfirmSignOut);
    Answer(MessageId::LocalFileFailed);
    EXPECT_TRUE(IsShown("startup"));
}

TEST_F(SettingsScreenTest, TheLockClosesTheScreenAndEveryPanelAboveIt) {
    for (const char* row : {"settingsSyncTarget", "settingsSecurity", "settingsCharacter"}) {
        Open();
        Click(row);
        // No settling follows, so the panels must be gone at once, without a fade that would leave
        // them readable. The back button counts too, as it is a sibling of the screen and not a
        // part of it.
        OpenViews::CloseForLock(stage_);
        for (const char* name :
             {"settingsScreen", "settingsBack", "syncModePanel", "securityPanel", "characterPicker"})
            EXPECT_FALSE(IsShown(name)) << name << " after " << row;
    }
}

}  // namespace
}  // namespace keyfold
