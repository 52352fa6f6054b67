/*
 * Works the settings as a user would and checks what outlasts them: after a restart, in the vault
 * on disk and in the remote folder. The tests click through a Device, answer its messages and then
 * compare titles, texts and files. The workbook tests share a fixture that exports three entries
 * and lets a separate process change the exported file before the import. Uploads run on their
 * own, so a test waits for them before it looks at the folder.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <gmock/gmock.h>

#include "platform/files.h"
#include "tests/app/targets.h"
#include "tests/support/fixtures.h"
#include "vault/format/vault_format.h"

namespace keyfold {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;
using enum SyncMode;

TEST(Settings, ThemeCharacterLockModeAndIntervalHoldAfterARestart) {
    World world;
    Device device(world);
    device.FirstRun(LockMode::AppPassword);
    device.OpenSettings();
    device.Click("settingsSecurity");
    // The first run chose the password, so the prompt for a code after the restart shows that the
    // change was kept.
    device.Click("securityEmailOption");
    device.Click("settingsBack");
    device.Click("autoLockSlider");
    // The option is looked up inside the theme setting, as its name alone does not say which
    // setting is meant.
    device.Click("secondOption", &device.Ui().Find("settingsTheme"));
    device.Click("settingsCharacter");
    device.Click("character2");
    device.Click("settingsBack");
    device.LeaveSettings();

    device.Restart();
    EXPECT_TRUE(device->presentation.theme.IsDark());
    device.WaitFor("codeInput");
    device.Unlock();
    device.OpenSettings();
    EXPECT_EQ(device.TextOf("settingsCharacterName"), "Fuku");
    EXPECT_THAT(device.TextOf("autoLockLabel").toStdString(), HasSubstr("1 hour"));

    // The hour is counted from this key press. The skip and the first wait reach 59:59, with no
    // message yet, and the second wait reaches 1:00:01, past the limit.
    device.Press(Qt::Key_Shift);
    world.clock.Skip(1h - 2s);
    device.Wait(1s);
    EXPECT_EQ(device.Message(), std::nullopt);
    device.Wait(2s);
    EXPECT_EQ(device.Message(), MessageId::AutoLocked);
}

TEST(Settings, AnAppPasswordPastedAtAnyLengthIsCutAlikeWhereverItIsEntered) {
    World world;
    Device device(world);
    device.FirstRun(LockMode::AppPassword);
    // The settings ask for the password only while there is something to guard.
    device.AddEntry("bank");
    // Three characters 25,000 times make 75,000, which must exceed kLongestAppPassword for the cut
    // to show.
    const QString pasted = QString("k7#").repeated(25'000);
    const auto paste_into = [&](const QString& input) {
        device.WaitFor(input);
        device.Click(input);
        QGuiApplication::clipboard()->setText(pasted);
        // Selecting all first makes the paste replace what the field holds.
        device.Ui().PressKey(Qt::Key_A, Qt::ControlModifier);
        device.Ui().PressKey(Qt::Key_V, Qt::ControlModifier);
    };
    device.OpenSettings();
    device.Click("settingsSecurity");
    device.Click("securityPasswordOption");
    paste_into("appPasswordInput");
    EXPECT_EQ(device.TextOf("appPasswordInput").size(), AppRecord::kLongestAppPassword);
    // Goes back until both panels are gone, without relying on the number of steps.
    while (device.Shows("appPasswordPanel") || device.Shows("securityPanel"))
        device.Click("settingsBack");
    device.LeaveSettings();
    EXPECT_EQ(device.Message(), std::nullopt);
    // The text is plain ASCII, so cutting by characters and by bytes gives the same result.
    const std::string cut = pasted.left(AppRecord::kLongestAppPassword).toStdString();
    EXPECT_EQ(device.OnDisk().settings.Current().app_password, cut);

    device.Restart();
    // The full text is pasted again, here and in the unlock dialog. Each opens only if its field
    // cuts the text to the saved password.
    paste_into("passwordInput");
    device.WaitUntil([&] { return device.TakesInput("entryList"); }, "the entry list");
    device.Click("settingsButton");
    paste_into("unlockPasswordInput");
    device.WaitFor("settingsBack");
}

/// Exports the entries to the remote folder and has another program edit the workbook there.
class WorkbookEditedElsewhere : public testing::Test {
protected:
    // The search for "shop" is still set during the export, yet all three entries must reach the
    // workbook. "007" is there to show whether leading zeros survive the trip.
    void SetUp() override {
        targets_.FirstRun(device_, TargetFolder);
        device_.AddEntry("bank", "old secret");
        device_.AddEntry("shop");
        device_.AddEntry("郵便局", "007");
        device_.Search("shop");
        device_.OpenSettings();
        device_.Click("settingsExport");
        device_.Answer(MessageId::ConfirmExport, MessageChoice::First);
        device_.Answer(MessageId::ExportFinished);
    }

    // Fetches the workbook from the remote folder, changes it in a local one and writes it back.
    // The script's path goes first and the file last, with options between them: script, --empty,
    // file. If the editor fails, the remote workbook stays as it was.
    void EditWorkbook(std::vector<std::string> arguments = {}) {
        PeerProcess editor;
        const std::filesystem::path file = editor.Folder() / targets_.workbook_name;
        Files::WriteAtomically(file, targets_.FilesAt(TargetFolder).at(targets_.workbook_name));
        arguments.insert(arguments.begin(), SourcePath("tests/app/change_workbook.py"));
        arguments.push_back(file);
        editor.Launch(PeerProcess::kPython, arguments);
        ASSERT_TRUE(editor.EndsWell()) << editor.Output();
        targets_.Write(TargetFolder, targets_.workbook_name, ReadBytes(file));
    }

    // The order matters: targets_ and device_ are built from world_, so it must come first and be
    // destroyed last.
    World world_;
    Targets targets_{world_, {TargetFolder}};
    Device device_{world_};
};

TEST_F(WorkbookEditedElsewhere, IsImported) {
    Device& device = device_;
    Targets& targets = targets_;
    EditWorkbook();

    device.Click("settingsImport");
    device.Answer(MessageId::ConfirmImport, MessageChoice::First);
    // "library" was added, "bank" got a new secret and "shop" was removed.
    EXPECT_THAT(device.Answer(MessageId::ImportFinished).toStdString(),
                HasSubstr("1 added, 1 updated, 1 removed"));
    device.LeaveSettings();
    EXPECT_THAT(device.ListedTitles(), ElementsAre("bank", "library", "郵便局"));
    for (const char* title : {"bank", "library", "郵便局"}) {
        device.Search(title);
        device.Click("rowField1", &device.Row(title));
    }
    // The order is that of the loop above, and "007" must have stayed text.
    EXPECT_THAT(device.desktop.copied, ElementsAre("新しい secret", "1234", "007"));

    device.WaitForUpload();
    EXPECT_THAT(targets.TitlesAt(TargetFolder), ElementsAre("bank", "library", "郵便局"));
    // A finished import takes the workbook out of the remote folder and leaves the copy. An
    // unreadable workbook stays there, as the next test checks.
    EXPECT_THAT(targets.Folder().List(), ElementsAre(targets.copy_name));
}

TEST_F(WorkbookEditedElsewhere, RemovesNothingWhenEveryRowWasDeleted) {
    EditWorkbook({"--empty"});
    device_.Click("settingsImport");
    device_.Answer(MessageId::ConfirmImport, MessageChoice::First);
    device_.Answer(MessageId::WorkbookUnreadable);
    device_.LeaveSettings();
    device_.WaitForUpload();

    // The same titles must stand in the list, in the saved vault and in the remote copy.
    const Titles all{"bank", "shop", "郵便局"};
    EXPECT_EQ(device_.ListedTitles(), all);
    EXPECT_EQ(device_.SavedTitles(), all);
    EXPECT_EQ(targets_.TitlesAt(TargetFolder), all);
    EXPECT_THAT(targets_.Folder().List(), UnorderedElementsAre(targets_.copy_name, targets_.workbook_name));
}

TEST(Settings, SigningOutKeepsAFileThatCouldNotBeBackedUpAndSaysSo) {
    World world;
    Device device(world);
    device.FirstRun();
    const std::filesystem::path file = device.DataFolder() / Backups::kSignOutFileName;
    // The file must exist before resize_file can extend it.
    Files::WriteAtomically(file, {});
    // Sparse: more than a backup reads, in no room on the disk.
    constexpr std::uintmax_t kTooLarge = VaultFormat::kLargestBlob + 1;
    std::filesystem::resize_file(file, kTooLarge);

    device.OpenSettings();
    device.Click("settingsSignOut");
    device.Answer(MessageId::ConfirmSignOut, MessageChoice::First);
    EXPECT_THAT(device.Answer(MessageId::SignOutFileKept).toStdString(), HasSubstr("account.dat"));
    // One file that stays behind does not stop the sign-out: the app asks for a new proof.
    device.WaitFor("passwordInput");
    EXPECT_EQ(std::filesystem::file_size(file), kTooLarge);
}

TEST(Settings, AFailedImportKeepsTheSearch) {
    World world;
    Targets targets(world, {TargetFolder});
    Device device(world);
    targets.FirstRun(device, TargetFolder);
    device.AddEntry("bank");
    device.AddEntry("shop");
    device.Search("shop");
    device.OpenSettings();

    // Nothing was exported in this test, so the folder holds no workbook to find.
    device.Click("settingsImport");
    device.Answer(MessageId::ConfirmImport, MessageChoice::First);
    device.Answer(MessageId::WorkbookNotFound);
    EXPECT_THAT(device.ListedTitles(), ElementsAre("shop"));
    // The field is checked along with the list, so that the filter in force is also the one shown.
    EXPECT_EQ(device.TextOf("searchInput"), "shop");
}

}  // namespace
}  // namespace keyfold
