#include <QDeadlineTimer>
#include <QProcess>
#include <gmock/gmock.h>

#include "config/sealing_file.h"
#include "platform/product.h"
#include "sealing/sealed_blob.h"
#include "tests/app/world.h"
#include "tests/config/test_installation.h"
#include "vault/format/vault_format.h"

namespace keyfold {
namespace {

using testing::HasSubstr;

constexpr int kPatienceMs = 120'000;

/// The built program, on a display of its own.
class Program : public testing::Test {
protected:
    Program() {
        environment_.remove("DISPLAY");
        environment_.remove("WAYLAND_DISPLAY");
        environment_.remove("QT_QPA_PLATFORM");
        environment_.remove("KEYFOLD_CONFIG");
        environment_.insert("LC_ALL", "C.UTF-8");
        environment_.insert("XDG_CONFIG_HOME", (installation_.home / "config").c_str());
        environment_.insert("XDG_DATA_HOME", (installation_.home / "data").c_str());
        environment_.insert("XDG_RUNTIME_DIR", runtime_.Path().c_str());
    }

    ~Program() override {
        display_.terminate();
        display_.waitForFinished();
    }

    void StartDisplay() {
        display_.start("Xvfb", {"-displayfd", "1", "-noreset", "-screen", "0", "1366x768x24"});
        while (!display_.canReadLine())
            ASSERT_TRUE(display_.waitForReadyRead(kPatienceMs));
        environment_.insert("DISPLAY", ":" + display_.readLine().trimmed());
    }

    [[nodiscard]] std::unique_ptr<QProcess> Start(const QString& program,
                                                  const QStringList& arguments = {}) const {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment_);
        process->start(program, arguments);
        return process;
    }

    /// Gives what xdotool prints.
    QString Xdotool(const QStringList& arguments) const {
        const auto tool = Start("xdotool", arguments);
        EXPECT_TRUE(tool->waitForFinished(kPatienceMs));
        return tool->readAllStandardOutput().trimmed();
    }

    /// Without a window manager nobody else would give it the keyboard.
    QString FocusWindow() const {
        QString window = Xdotool({"search", "--sync", "--onlyvisible", "--name", "^Keyfold$"});
        Xdotool({"windowfocus", "--sync", window});
        return window;
    }

    /// The program's timers are real and it cannot be asked what it shows, so keys are sent until they work.
    void Repeat(const QStringList& keys, const std::function<bool()>& until) const {
        const QDeadlineTimer deadline(kPatienceMs);
        while (!until()) {
            ASSERT_FALSE(deadline.hasExpired()) << keys.join(' ').toStdString();
            Xdotool(keys);
        }
    }

    static std::string ErrorsAtExit(QProcess& process, int code) {
        EXPECT_TRUE(process.waitForFinished(kPatienceMs));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), code);
        return process.readAllStandardError().toStdString();
    }

    TestInstallation installation_;
    TempFolder runtime_;
    QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
    QProcess display_;
};

TEST_F(Program, AnswersItsOptionsWithoutADisplay) {
    for (const auto& [option, answer] : std::map<QString, std::string_view>{
             {"--help", "--diagnostics"}, {"--version", Product::Version()}}) {
        const auto program = Start(KEYFOLD_PROGRAM, {option});
        EXPECT_EQ(ErrorsAtExit(*program, 0), "");
        EXPECT_THAT(program->readAllStandardOutput().toStdString(), HasSubstr(answer));
    }
    EXPECT_THAT(ErrorsAtExit(*Start(KEYFOLD_PROGRAM, {"--open"}), 1), HasSubstr("--open"));
}

TEST_F(Program, WithoutItsSealingTablesSaysSoTwiceAndTouchesNoVault) {
    StartDisplay();
    const auto program = Start(KEYFOLD_PROGRAM);
    FocusWindow();
    Repeat({"key", "Return"},
           [&] { return program->waitForFinished(0) || program->state() == QProcess::NotRunning; });
    EXPECT_EQ(program->exitCode(), 1);
    EXPECT_THAT(program->readAllStandardError().toStdString(),
                testing::AllOf(HasSubstr("sealing.json"), HasSubstr("keyfold-setup init")));
    EXPECT_FALSE(std::filesystem::exists(installation_.home / "data"));
}

TEST_F(Program, TakesTypingKeepsASecondInstanceOutAndEndsQuietlyOnASignal) {
    World world(World::Mail::RealServer);
    const ConfigPaths& paths = installation_.paths;
    SealingFile::Initialise(paths);
    TestInstallation::Write(paths.config_file,
                            R"({"timeServers": [], "caFile": ")" + world.config.ca_file.string() + "\"}");
    ConfigFile::StoreMail(paths, world.config.mail);

    SealedBlob sealer(SealingFile::Load(paths));
    sealer.ShuffleOrder();
    VaultStores vault = VaultStores::Empty();
    vault.settings.Current() = {.app_password = "", .name = World::kAccount};
    const Bytes first = VaultFormat::BuildSaveBlob(std::move(vault), sealer).blob;
    TestInstallation::Write(paths.vault_file, AsText(first));

    StartDisplay();
    const auto program = Start(KEYFOLD_PROGRAM);
    const QString window = FocusWindow();
    EXPECT_THAT(Xdotool({"getwindowgeometry", window}).toStdString(),
                testing::ContainsRegex("x6[0-9][0-9]$"));
    EXPECT_THAT(ErrorsAtExit(*Start(KEYFOLD_PROGRAM), 1), HasSubstr("already running"));

    Repeat({"key", "Shift_L"}, [&] { return world.MailCount() > 0; });
    // Entering the vault saves it.
    Repeat({"key", "ctrl+a", "type", world.LatestCode()},
           [&] { return Files::Read(paths.vault_file) != first; });

    program->terminate();
    EXPECT_EQ(ErrorsAtExit(*program, 0), "");
}

}  // namespace
}  // namespace keyfold
