#include <gmock/gmock.h>

#include "platform/files.h"
#include "tests/app/targets.h"
#include "tests/support/fixtures.h"

namespace keyfold {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using enum SyncMode;

TEST(Settings, ThemeCharacterLockModeAndIntervalHoldAfterARestart) {
    World world;
    Device device(world);
    device.FirstRun(LockMode::AppPassword);
    device.OpenSettings();
    device.Click("settingsSecurity");
    device.Click("securityEmailOption");
    device.Click("settingsBack");
    device.Click("autoLockSlider");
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

    device.Press(Qt::Key_Shift);
    world.clock.Skip(1h - 2s);
    device.Wait(1s);
    EXPECT_EQ(device.Message(), std::nullopt);
    device.Wait(2s);
    EXPECT_EQ(device.Message(), MessageId::AutoLocked);
}

TEST(Settings, AnExportedWorkbookIsEditedByAnotherProgramAndImported) {
    World world;
    Targets targets(world, {TargetFolder});
    Device device(world);
    targets.FirstRun(device, TargetFolder);
    device.AddEntry("bank", "old secret");
    device.AddEntry("shop");
    device.AddEntry("郵便局", "007");
    device.Search("shop");
    device.OpenSettings();
    device.Click("settingsExport");
    device.Answer(MessageId::ConfirmExport, MessageChoice::First);
    device.Answer(MessageId::ExportFinished);

    PeerProcess editor;
    const std::filesystem::path file = editor.Folder() / targets.workbook_name;
    Files::WriteAtomically(file, targets.FilesAt(TargetFolder).at(targets.workbook_name));
    editor.Launch(PeerProcess::kPython, {SourcePath("tests/app/change_workbook.py"), file});
    ASSERT_TRUE(editor.EndsWell()) << editor.Output();
    targets.Write(TargetFolder, targets.workbook_name, Files::Read(file));

    device.Click("settingsImport");
    device.Answer(MessageId::ConfirmImport, MessageChoice::First);
    EXPECT_THAT(device.Answer(MessageId::ImportFinished).toStdString(),
                HasSubstr("1 added, 1 updated, 1 removed"));
    device.LeaveSettings();
    EXPECT_THAT(device.ListedTitles(), ElementsAre("bank", "library", "郵便局"));
    for (const char* title : {"bank", "library", "郵便局"}) {
        device.Search(title);
        device.Click("rowField1", &device.Row(title));
    }
    EXPECT_THAT(device.desktop.copied, ElementsAre("新しい secret", "1234", "007"));

    device.WaitForUpload();
    EXPECT_THAT(targets.TitlesAt(TargetFolder), ElementsAre("bank", "library", "郵便局"));
    EXPECT_THAT(targets.Folder().List(), ElementsAre(targets.copy_name));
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

    device.Click("settingsImport");
    device.Answer(MessageId::ConfirmImport, MessageChoice::First);
    device.Answer(MessageId::WorkbookNotFound);
    EXPECT_THAT(device.ListedTitles(), ElementsAre("shop"));
    EXPECT_EQ(device.TextOf("searchInput"), "shop");
}

}  // namespace
}  // namespace keyfold
