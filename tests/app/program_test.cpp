/*
 * Starts the built program as a separate process and judges it from outside, by exit code, output
 * streams, window size and files on disk. A test first puts in place the files and variables the
 * program is to find, then opens a display if a window is needed, then starts the program and
 * focuses its window. From there xdotool sends keys, and the fixture's helpers wait for an effect
 * or for the exit. The waits run in real time, so kPatienceMs bounds them.
 */
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <gmock/gmock.h>

#include "platform/product.h"
#include "tests/app/world.h"
#include "tests/app/x_session.h"
#include "tests/support/fixtures.h"
#include "vault/format/vault_format.h"

namespace keyfold {
namespace {

using testing::HasSubstr;

/// The built program, on a display of its own.
class Program : public testing::Test, public XSession {
protected:
    /// The program's timers are real and it cannot be asked what it shows, so keys are sent until they work.
    void Repeat(const QStringList& keys, const std::function<bool()>& until) const {
        // One deadline covers all tries together. The condition is tested before the first key, so
        // nothing is sent if it already holds.
        const QDeadlineTimer deadline(kPatienceMs);
        while (!until()) {
            ASSERT_FALSE(deadline.hasExpired()) << keys.join(' ').toStdString();
            Xdotool(keys);
        }
    }

    // Uses EXPECT because ASSERT cannot return from a function with a result. Reading standard
    // error empties it, so a second call on the same process would return only newer text.
    static std::string ErrorsAtExit(QProcess& process, int code) {
        EXPECT_TRUE(process.waitForFinished(kPatienceMs));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), code);
        return process.readAllStandardError().toStdString();
    }
};

TEST_F(Program, AnswersItsOptionsWithoutADisplay) {
    for (const auto& [option, answer] : std::map<QString, std::string_view>{
             {"--help", "--diagnostics"}, {"--version", Product::Version()}}) {
        const auto program = Start(KEYFOLD_PROGRAM, {option});
        EXPECT_EQ(ErrorsAtExit(*program, 0), "");
        EXPECT_THAT(program->readAllStandardOutput().toStdString(), HasSubstr(answer));
    }
    // The temporary process lives until the whole statement ends, which keeps the reference passed
    // to ErrorsAtExit valid.
    EXPECT_THAT(ErrorsAtExit(*Start(KEYFOLD_PROGRAM, {"--open"}), 1), HasSubstr("--open"));
}

TEST_F(Program, WithoutItsSealingTablesSaysSoTwiceAndTouchesNoVault) {
    StartDisplay();
    const auto program = Start(KEYFOLD_PROGRAM);
    FocusWindow();
    // waitForFinished returns false for a process that has already ended, hence the second look at
    // state().
    Repeat({"key", "Return"},
           [&] { return program->waitForFinished(0) || program->state() == QProcess::NotRunning; });
    // ErrorsAtExit would fail here: the process has ended by now, so its waitForFinished would
    // return false.
    EXPECT_EQ(program->exitCode(), 1);
    EXPECT_THAT(program->readAllStandardError().toStdString(),
                testing::AllOf(HasSubstr("sealing.json"), HasSubstr("keyfold-setup init")));
    EXPECT_FALSE(std::filesystem::exists(installation.home / "data"));
}

TEST_F(Program, TakesTypingKeepsASecondInstanceOutAndEndsQuietlyOnASignal) {
    World world(World::Mail::RealServer);
    const ConfigPaths& paths = installation.paths;
    VaultStores vault = VaultStores::Empty();
    vault.settings.Current() = {.app_password = "", .name = World::kAccount};
    const Bytes first = Install(std::move(vault));
    // The path goes into the JSON unescaped, so it must hold no quote or backslash.
    TestInstallation::Write(paths.config_file,
                            R"({"timeServers": [], "caFile": ")" + world.config.ca_file.string() + "\"}");
    ConfigFile::StoreMail(paths, world.config.mail);

    StartDisplay("1366x768");
    const auto program = Start(KEYFOLD_PROGRAM);
    const QString window = FocusWindow();
    // On a screen 768 high, a height of 690 matches and 700 does not.
    EXPECT_THAT(Xdotool({"getwindowgeometry", window}).toStdString(),
                testing::ContainsRegex("x6[0-9][0-9]$"));
    EXPECT_THAT(ErrorsAtExit(*Start(KEYFOLD_PROGRAM), 1), HasSubstr("already running"));

    // Shift enters no text, so it can be repeated without filling a field.
    Repeat({"key", "Shift_L"}, [&] { return world.MailCount() > 0; });
    // Entering the vault saves it.
    Repeat({"key", "ctrl+a", "type", world.LatestCode()},
           [&] { return ReadBytes(paths.vault_file) != first; });

    program->terminate();
    EXPECT_EQ(ErrorsAtExit(*program, 0), "");
}

TEST_F(Program, AsksForNoMoreThanALargeScaleFactorLeavesOfTheScreen) {
    Install(VaultStores::Empty());
    TestInstallation::Write(installation.paths.config_file, R"({"timeServers": []})");
    StartDisplay("1280x1000");
    SetVariable("QT_SCALE_FACTOR", "2");
    const auto program = Start(KEYFOLD_PROGRAM);
    const QString window = FocusWindow();
    const auto fits = [](const QString& text, const QString& pattern) {
        const QRegularExpressionMatch size = QRegularExpression(pattern).match(text);
        // Text without the pattern counts as not fitting, so changed tool output fails the test
        // instead of passing it.
        return size.hasMatch() && size.captured(1).toInt() <= 1280 && size.captured(2).toInt() <= 1000;
    };
    const QString geometry = Xdotool({"getwindowgeometry", window});
    EXPECT_TRUE(fits(geometry, R"((\d+)x(\d+)$)")) << geometry.toStdString();
    // A maximised window could be no smaller than this.
    const auto xprop = Start("xprop", {"-id", window, "WM_NORMAL_HINTS"});
    ASSERT_TRUE(xprop->waitForFinished(kPatienceMs));
    const QString hints = xprop->readAllStandardOutput();
    EXPECT_TRUE(fits(hints, R"(minimum size: (\d+) by (\d+))")) << hints.toStdString();
    program->kill();
    program->waitForFinished(kPatienceMs);
}

}  // namespace
}  // namespace keyfold
