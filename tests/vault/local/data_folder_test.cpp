/*
 * Puts files by hand into the vault's data folder, then signs out, restarts or logs, and compares
 * what is left. Ages are set by the rig's clock, which names backups and can be moved, so no test
 * waits for time to pass. Most checks go through one list of file contents in the order of the
 * names, so a test gives its files telling contents and expects them in sorted order. The later
 * tests turn to temporary files of killed writes, to links leading out of the folder, and to the
 * log.
 */
#include <map>
#include <set>
#include <thread>

#include <gmock/gmock.h>

#include "platform/files.h"
#include "platform/preference_store.h"
#include "tests/support/fixtures.h"
#include "tests/vault/vault_rig.h"
#include "vault/format/vault_format.h"

namespace keyfold {
namespace {

namespace fs = std::filesystem;
using std::chrono::days;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;

constexpr Duration kAYear = days(365);

class DataFolderTest : public testing::Test {
protected:
    // The name may lead out of the folder: "../KeyfoldVault/vault.dat" lands in a sibling of it.
    // The path is normalised before its parent is taken, so that the sibling is what gets created.
    fs::path Put(const fs::path& name, std::string_view content = "") {
        fs::path file = rig.DataFolder() / name;
        Files::CreateFolder(file.lexically_normal().parent_path());
        Files::WriteAtomically(file, AsBytes(content));
        return file;
    }

    // A negative age gives a name in the future. The fields run from year to second, so names sort
    // from the oldest backup to the newest.
    std::string BackupName(Duration age) {
        return FormatLocalTime(rig.clock->Wall() - age, "backup-%Y%m%d-%H%M%S.bak");
    }

    /// What the files hold, in the order of their names.
    std::vector<std::string> Contents() {
        std::vector<std::string> contents;
        // A directory is listed in no particular order; the set sorts it. The log and the
        // owed-upload file are left out, as the program writes them itself and they would disturb
        // the expected lists.
        for (const fs::path& file : std::set<fs::path>(fs::directory_iterator(rig.DataFolder()), {})) {
            if (file != rig->log.Path() && file != rig->file.OwedPath())
                contents.push_back(ReadText(file));
        }
        return contents;
    }

    VaultRig rig;
};

TEST_F(DataFolderTest, SigningOutBacksUpItsFileAndKeepsFiveBackups) {
    for (int age = 1; age <= 7; ++age)
        Put(BackupName(days(age)), std::to_string(age));
    Put(Backups::kSignOutFileName, "new");
    Put("vault.dat", "vault");

    rig.Await(rig->SignOutAll());

    // The sign-out file became the newest backup, so of the seven older ones just those of 1 to 4
    // days fit into the five.
    EXPECT_THAT(Contents(), ElementsAre("4", "3", "2", "1", "new", "vault"));
}

TEST_F(DataFolderTest, SigningOutKeepsAFileTooLargeToBackUpAndSaysSo) {
    rig.Open(SyncMode::TargetFolder);
    const fs::path file = Put(Backups::kSignOutFileName);
    // Sparse: it takes no room on the disk.
    constexpr std::uintmax_t kTooLarge = VaultFormat::kLargestBlob + 1;
    // One byte over the limit, the smallest size that has to be refused.
    fs::resize_file(file, kTooLarge);

    EXPECT_EQ(rig.Await(rig->SignOutAll()), VaultStatus::SignOutFileKept);

    EXPECT_EQ(fs::file_size(file), kTooLarge);
    for (const fs::path& other : fs::directory_iterator(rig.DataFolder()))
        EXPECT_NE(other.extension(), ".bak");
    // All else of the sign-out went through.
    EXPECT_EQ(rig->state.GetRecord(), nullptr);
    EXPECT_FALSE(rig.OnDisk().settings.Current().AnySyncTarget());
}

TEST_F(DataFolderTest, SigningOutWithTheClockPutBackKeepsItsNewBackup) {
    // An age of 1 gives a name 364 days ahead, an age of 5 one 360 days ahead. The new backup is
    // therefore the oldest by name, and a plain "keep the newest five" would delete it at once.
    for (int age = 1; age <= 5; ++age)
        Put(BackupName(days(age) - kAYear), std::to_string(age));
    Put(Backups::kSignOutFileName, "new");

    EXPECT_EQ(rig.Await(rig->SignOutAll()), VaultStatus::Ok);

    // The backup that makes room is "5", the earliest of those in the future.
    EXPECT_THAT(Contents(), ElementsAre("new", "4", "3", "2", "1"));
}

TEST_F(DataFolderTest, StartDeletesBackupsOlderThanThirtyDays) {
    const auto written = [&](const fs::path& file, days age) {
        fs::last_write_time(file, std::chrono::file_clock::from_sys(rig.clock->Wall() - age));
    };
    // One second past the limit by its name; its file was written just now, which does not save
    // it.
    Put(BackupName(days(30) + 1s), "too old");
    // The name counts before the file's time: exactly 30 days by name stays, though the file is 99
    // days old.
    written(Put(BackupName(days(30)), "just young enough"), days(99));
    // No date can be read from this name, so the file's own time decides: 31 days is too old, 29
    // is not.
    written(Put("backup-x.bak", "too old by its file"), days(31));
    written(Put("backup-y.bak", "young by its file"), days(29));
    // Without the "backup-" prefix a file is left alone, however old.
    written(Put("other.bak", "no backup"), days(99));

    rig.Restart();

    EXPECT_THAT(Contents(), ElementsAre("just young enough", "young by its file", "no backup"));
}

TEST_F(DataFolderTest, StartWithTheClockAYearAheadKeepsTheNewestBackup) {
    for (int age = 1; age <= 5; ++age)
        Put(BackupName(days(age)), std::to_string(age));
    // All five are now more than 30 days old, yet the newest has to survive.
    rig.clock->SetWall(rig.clock->Wall() + kAYear);

    rig.Restart();

    EXPECT_THAT(Contents(), ElementsAre("1"));
}

TEST_F(DataFolderTest, VaultInTheOlderFolderMovesOnlyIntoAnEmptyPlace) {
    const fs::path older = Put("../KeyfoldVault/vault.dat", "first");
    rig.Restart();
    EXPECT_FALSE(fs::exists(older));

    // The same path as before, but now the data folder has a vault, which must not be overwritten.
    Put("../KeyfoldVault/vault.dat", "second");
    rig.Restart();
    EXPECT_EQ(ReadText(older), "second");
    EXPECT_THAT(Contents(), ElementsAre("first"));
}

TEST_F(DataFolderTest, StartRemovesWhatKilledWritesOfEveryFileHereLeft) {
    Put("vault.dat", "vault");
    // Only the merge backup removes its own before each write.
    for (const char* leftover :
         {".vault.dat.tmp-AbC123", ".upload-owed.json.tmp-XyZ789", ".preferences.json.tmp-QwE456",
          ".backup-20260601-120000.bak.tmp-RtY012", ".merge-removed.json.tmp-UiO345"})
        Put(leftover, "half");
    // Not written by this program: a file that only looks like a leftover stays.
    Put(".notes.tmp-1", "mine");
    rig.Restart();
    // Names with a leading dot sort first, so "mine" comes before "vault".
    EXPECT_THAT(Contents(), ElementsAre("mine", "vault"));
}

TEST_F(DataFolderTest, StartLeavesWhatOnlyLooksLikeALeftoverOfAnotherFile) {
    Put("vault.dat", "vault");
    // The endings have the right form, a ".tmp-" and six characters, but what precedes them is no
    // file of this program; ".vault.dat.old" merely begins like one. Each file holds its own name,
    // so the contents show which stayed.
    for (const char* name : {".notes.tmp-ABCDEF", ".my-diary.txt.tmp-2024ab", ".vault.dat.old.tmp-AbC123"})
        Put(name, name);
    rig.Restart();
    EXPECT_THAT(Contents(), ElementsAre(".my-diary.txt.tmp-2024ab", ".notes.tmp-ABCDEF",
                                        ".vault.dat.old.tmp-AbC123", "vault"));
}

TEST_F(DataFolderTest, StartRemovesLeftoversBesideWhatTheFilesHereLinkTo) {
    // Another drive, where a killed write through each link left its temporary file.
    const fs::path drive = rig.folder / "drive";
    Files::CreateFolder(drive);
    for (const auto& [name, target] :
         {std::pair{"vault.dat", "my.vault"}, {"preferences.json", "settings"}}) {
        Files::WriteAtomically(drive / target, AsBytes(target));
        fs::create_symlink(drive / target, rig.DataFolder() / name);
        // The leftover is named after the link's target, ".my.vault.tmp-AbC123", not after the
        // link. Start has to follow the link to find both the folder and the name.
        Files::WriteAtomically(drive / ("." + std::string(target) + ".tmp-AbC123"), AsBytes("half"));
    }
    Files::WriteAtomically(drive / ".notes.tmp-ABCDEF", AsBytes("mine"));

    rig.Restart();

    std::set<std::string> left;
    for (const fs::path& file : fs::directory_iterator(drive))
        left.insert(file.filename());
    EXPECT_THAT(left, ElementsAre(".notes.tmp-ABCDEF", "my.vault", "settings"));
}

TEST_F(DataFolderTest, AWriteThroughALinkHereNeverReplacesWhatIsNotARegularFile) {
    const fs::path elsewhere = rig.folder / "elsewhere";
    Files::CreateFolder(elsewhere);
    const std::map<std::string, std::function<bool()>> writes = {
        {"vault.dat", [&] { return rig->file.WriteStores(VaultStores::Empty()) == VaultStatus::Ok; }},
        {"upload-owed.json", [&] { return rig->file.WriteOwed({.target = "4:vault.dat", .owed = true}); }},
        {"preferences.json", [&] { return PreferenceStore(rig.DataFolder()).Save(); }},
    };
    // Links each file's name to a target of the given kind and expects the write to fail with link
    // and target as they were. The link is removed afterwards, so that the next kind can use the
    // same name.
    const auto try_each = [&](const std::string& kind) {
        for (const auto& [name, write] : writes) {
            SCOPED_TRACE(std::string(name).append(" to a ").append(kind));
            const fs::path link = rig.DataFolder() / name;
            const fs::path target = (elsewhere / name).concat(".").concat(kind);
            fs::create_symlink(target, link);
            const fs::file_type type = fs::status(target).type();

            EXPECT_FALSE(write());

            EXPECT_EQ(fs::status(target).type(), type);
            EXPECT_TRUE(fs::is_symlink(link));
            fs::remove(link);
        }
    };
    for (const auto& [name, write] : writes)
        MakePipe(elsewhere / (name + ".pipe"));
    try_each("pipe");
    // The log names each link that was refused, with the reason.
    const std::string log = ReadText(rig->log.Path());
    EXPECT_THAT(log, HasSubstr("not a regular file"));
    for (const char* name : {"vault.dat", "upload-owed.json"})
        EXPECT_THAT(log, HasSubstr("[" + (rig.DataFolder() / name).string() + "]"));

    // Devices come last, so that a skip loses none of the checks on pipes.
    for (const auto& [name, write] : writes) {
        if (!MakeDevice(elsewhere / (name + ".device")))
            GTEST_SKIP() << "Links to pipes were tried; only root may make a device to link to";
    }
    try_each("device");
}

TEST_F(DataFolderTest, LogMovesAsideOncePastItsSize) {
    const std::string full(512 * 1024, 'x');
    const fs::path backup = Put("keyfold.log.1", "older");
    Put("keyfold.log", full);

    // The size is looked at before a line is added: at exactly 512 KiB "fits" still goes into the
    // old file, and the next line finds it past the bound and starts a new one.
    rig->log.Write("fits");
    EXPECT_EQ(ReadText(backup), "older");
    rig->log.Write("one\nline");

    EXPECT_TRUE(ReadText(backup).starts_with(full) && ReadText(backup).ends_with(" fits\n"));
    // The line break within the message became a space, so one message stays one line.
    EXPECT_THAT(ReadText(rig->log.Path()), MatchesRegex("2026-[0-9-]{5} [0-9:]{8} one line\n"));
}

TEST_F(DataFolderTest, LogLinesOfSeveralThreadsStayWhole) {
    const auto write = [&](std::string_view message) {
        for (int i = 0; i < 100; ++i)
            rig->log.Write(message);
    };
    {
        const std::jthread other(write, "aaaa");
        // Both threads write at once; the jthread is joined at the end of this block, before the
        // log is read.
        write("bbbb");
    }
    const std::string log = ReadText(rig->log.Path());
    EXPECT_EQ(std::ranges::count(log, '\n'), 200);
    // Twenty characters of date, time and spaces, then one whole message. A line mixing "a" and
    // "b" would not match.
    EXPECT_THAT(log, MatchesRegex("([0-9: -]{20}(aaaa|bbbb)\n)*"));
}

}  // namespace
}  // namespace keyfold
