/*
 * Runs the setup program as a separate process and then reads the files it wrote with the
 * program's own loading code. `Start` confines the process to a temporary home, `Run` feeds its
 * input and collects the result, and `Succeed` and `Fail` add what holds for each outcome: success
 * leaves the error stream empty, and failure gives one line there and nothing on the output. The
 * last test goes past `Run` and puts the process on a pseudo terminal, since prompts and echo need
 * one.
 */
#include <QProcess>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <termios.h>

#include "config/config_file.h"
#include "config/sealing_file.h"
#include "platform/file_descriptor.h"
#include "platform/product.h"
#include "sealing/secure_config.h"
#include "tests/config/test_installation.h"
#include "tests/support/fixtures.h"

namespace keyfold {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// An upper bound for a process that hangs; a normal run does not wait for it.
constexpr int kPatienceMs = 120'000;

const std::string kMail = "mail --host smtp.test --user me@example.org";
// Has to stand above the provider commands, because strings in one source file are initialised
// from top to bottom.
const std::string kEndpoints =
    " --authorize-url https://x.test/auth --token-url https://x.test/token --upload-url https://x.test/up";
const std::string kProviderA =
    "provider a --api-url https://x.test/files --scope \"read write\" --folder-type x/folder" + kEndpoints;
const std::string kProviderB =
    "provider b --download-url https://x.test/down --delete-url https://x.test/delete --argument-header "
    "Call-Arg "
    "--ports 5001,5002,5003" +
    kEndpoints;
const std::string kProviderC = "provider c --api-url https://x.test/api --ports=6001,6002,6003" + kEndpoints;

struct Outcome {
    int status;
    std::string output;
    std::string errors;
};

/// Runs the real program in a home of its own.
class SetupTest : public testing::Test, public TestInstallation {
protected:
    void Start(QProcess& process, const std::string& command_line) {
        // `environment` starts empty, so the program sees these two variables and what a test
        // adds, and nothing from the session that runs the tests.
        environment.insert("XDG_CONFIG_HOME", (home / "config").c_str());
        environment.insert("XDG_DATA_HOME", (home / "data").c_str());
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(home.Path().c_str());
        process.start(KEYFOLD_SETUP_PROGRAM, QProcess::splitCommand(QString::fromStdString(command_line)));
    }

    Outcome Run(const std::string& command_line, const std::string& input = "") {
        QProcess process;
        Start(process, command_line);
        process.write(input.c_str());
        // Gives the program the end of its input. Without it, a secret that lacks a line end would
        // keep the program reading until the patience runs out.
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(kPatienceMs));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        return {process.exitCode(), process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }

    std::string Succeed(const std::string& command_line, const std::string& input = "") {
        const Outcome outcome = Run(command_line, input);
        EXPECT_EQ(outcome.status, 0) << command_line;
        EXPECT_EQ(outcome.errors, "");
        return outcome.output;
    }

    std::string Fail(const std::string& command_line, const std::string& input = "") {
        const Outcome outcome = Run(command_line, input);
        EXPECT_NE(outcome.status, 0) << command_line;
        EXPECT_EQ(outcome.output, "");
        // The expression has to match the whole text, so a second line or a missing line end fails
        // as well.
        EXPECT_THAT(outcome.errors, testing::MatchesRegex("keyfold-setup: [^\n]+\n"));
        return outcome.errors;
    }

    std::optional<MailSettings> StoredMail() { return OpenMailSettings(ConfigFile::Load(paths).mail); }

    QProcessEnvironment environment;
};

TEST_F(SetupTest, HelpNamesEveryOption) {
    const std::string help = Succeed("provider --help");
    // The names come from the schema, so a field added there must also appear in the help.
    for (const ProviderSchema::Field& field : ProviderSchema::kFields)
        EXPECT_THAT(help, HasSubstr("--" + std::string(field.option)));
    EXPECT_EQ(Succeed("--version"), "keyfold-setup " + std::string(Product::Version()) + "\n");
}

TEST_F(SetupTest, InitDrawsPrivateTablesOnceForEachInstallation) {
    EXPECT_THAT(Succeed("init"), AllOf(HasSubstr("Back this file up"), HasSubstr("each further device")));
    EXPECT_EQ(fs::status(paths.sealing_file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(paths.sealing_file.parent_path()).permissions(), fs::perms::owner_all);
    const SealingTables first = SealingFile::Load(paths);
    // The key table is not written, which leaves the triples to be drawn by each run.
    EXPECT_EQ(first.key_table, Bytes());

    // A second `init` must not replace the tables, or whatever was sealed under the first ones
    // would no longer open.
    EXPECT_THAT(Succeed("init"), HasSubstr("Kept"));
    EXPECT_EQ(SealingFile::Load(paths).mask_table, first.mask_table);

    fs::remove(paths.sealing_file);
    Succeed("init");
    EXPECT_NE(SealingFile::Load(paths).mask_table, first.mask_table);
}

TEST_F(SetupTest, InitDrawsNothingForAVaultThatHasLostItsTables) {
    // A vault without its tables is a loss that new tables cannot mend, so `init` refuses and
    // names the vault instead of hiding the loss.
    Write(paths.vault_file, "vault");
    EXPECT_THAT(Fail("init"), HasSubstr(paths.vault_file.string()));
    EXPECT_FALSE(fs::exists(paths.sealing_file));
}

TEST_F(SetupTest, MailIsStoredEncipheredUnderAFreshSalt) {
    // Brackets, a percent escape, quotes, a backslash and the spaces at both ends must all
    // survive; just the line end is taken off.
    const std::string password = " [p%41ss] \"合言葉\"\\ ";
    Succeed(kMail, password + "\n");
    // Port, sender and name were not given, so they are 587, the user and "Keyfold".
    EXPECT_EQ(StoredMail(),
              (MailSettings{"smtp.test", 587, "me@example.org", "me@example.org", "Keyfold", password}));
    EXPECT_THAT(ReadText(paths.config_file), Not(HasSubstr("smtp.test")));
    const std::string salt = ConfigFile::Load(paths).mail.salt;

    // Also shows the form with an equals sign and a password that ends without a line end.
    Succeed("mail --host=127.0.0.1 --port 2525 --user me --from vault@example.org --name 金庫", "no newline");
    EXPECT_EQ(StoredMail(),
              (MailSettings{"127.0.0.1", 2525, "me", "vault@example.org", "金庫", "no newline"}));
    EXPECT_NE(ConfigFile::Load(paths).mail.salt, salt);
}

TEST_F(SetupTest, TheEnvironmentCanNameAnotherFileNewOrEmpty) {
    Write(home / "empty.json", "");
    for (const char* name : {"new.json", "empty.json"}) {
        environment.insert("KEYFOLD_CONFIG", name);
        Succeed(kMail, "password\n");
        // The name is relative and the process works in `home`, so the file is found there.
        paths.config_file = home / name;
        EXPECT_TRUE(StoredMail()) << name;
    }
    // The usual directory must not appear when another file is named.
    EXPECT_FALSE(fs::exists(home / "config"));
}

TEST_F(SetupTest, ProvidersAreStoredSideBySideWithProtectedCredentials) {
    // Credentials are sealed under the installation's tables, so there is nothing to protect them
    // with before `init`.
    EXPECT_THAT(Fail(kProviderA, "id\n"), HasSubstr("keyfold-setup init"));
    Succeed("init");
    Succeed(kProviderA + " --name Attic", "old-id\nold-secret\n");
    Succeed(kProviderB, "id-b\n");
    Succeed(kProviderC, "id-c\r\nsecret-c\r\n");
    // The second command for `a` brings neither a secret nor a name: the old secret must go, as it
    // belonged to the old id, while the name "Attic" stays.
    Succeed(kProviderA, "id-a\n");

    // Built from the stored tables in this process, so the credentials open just because the file
    // holds all that is needed.
    SealedBlob blob(SealingFile::Load(paths));
    const auto [a, b, c] = ConfigFile::Load(paths).providers;
    const SecureConfig secure(blob, a);
    EXPECT_EQ(a.display_name, "Attic");
    EXPECT_THAT((std::vector{secure.GetProtectedConstant0(), secure.GetProtectedConstant2(),
                             secure.GetAuthorizeUrl(), secure.GetTokenUrl(), secure.GetApiBaseUrl(),
                             secure.GetUploadBaseUrl(), secure.GetScope(), secure.GetFolderType()}),
                testing::ElementsAre("id-a", "", "https://x.test/auth", "https://x.test/token",
                                     "https://x.test/files", "https://x.test/up", "read write", "x/folder"));
    // `Unprotect` depends on the blob alone, so the object made for `a` also opens the values of
    // `b` and `c`.
    EXPECT_THAT((std::vector{secure.Unprotect(b.protected_client_id), b.download_url, b.delete_url,
                             b.argument_header}),
                testing::ElementsAre("id-b", "https://x.test/down", "https://x.test/delete", "Call-Arg"));
    EXPECT_EQ(secure.Unprotect(c.protected_client_secret), "secret-c");
    EXPECT_THAT(c.loopback_ports, testing::ElementsAre(6001, 6002, 6003));
}

TEST_F(SetupTest, AMistakeGivesOneLineAndWritesNothing) {
    // Needed first, or the provider cases would fail for want of tables and not for the mistake
    // they are meant to show.
    Succeed("init");
    // Each row is a command line, its input and words of the expected message. "hunter2" stands
    // where someone might put a password by mistake, and the message must not repeat it.
    const std::array<std::string, 3> cases[] = {
        {"", "", "a command is missing"},
        {"hunter2", "", "the command must be"},
        {"init --force", "", "no arguments"},
        {kMail, "", "the password is missing"},
        {kMail + " --password=hunter2", "pw", "--password is not an option"},
        {kMail + " hunter2", "pw", "neither an option"},
        {kMail + " --port", "pw", "--port needs a value"},
        {kMail + " --port 65536", "pw", "--port must be"},
        {kMail + " --host smtp.test:25", "pw", "--host must be"},
        {kMail + " --from nobody", "pw", "--from must be"},
        {kMail + " --from a,b@example.org", "pw", "--from must be"},
        {"mail --host smtp.test --user me", "pw", "--from is missing"},
        {"provider", "", "a, b or c"},
        {"provider b", "id", "--authorize-url is missing"},
        {kProviderA + " --ports 1,2,3", "id", "--ports is not an option"},
        {kProviderA + " --token-url http://x.test", "id", "--token-url must be an https"},
        {kProviderA, "id\nhunter2é", "the client secret must be ASCII"},
        {kProviderB + " --ports 1,2,65537", "id", "--ports must be"},
        {kProviderC, "id", "the client secret is missing"},
    };
    for (const auto& [command_line, input, words] : cases)
        EXPECT_THAT(Fail(command_line, input), AllOf(HasSubstr(words), Not(HasSubstr("hunter2"))));
    // Checked once after all the cases, since a single early write would leave the file behind.
    EXPECT_FALSE(fs::exists(paths.config_file));
}

TEST_F(SetupTest, ATerminalIsAskedAndNeverShowsTheSecret) {
    const FileDescriptor terminal(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC));
    ASSERT_EQ(unlockpt(terminal.Get()), 0);
    const char* device = ptsname(terminal.Get());
    // With no device side open, reading the terminal can fail, before the process has started or
    // after it has ended. The descriptor also gives access to the terminal mode at the end.
    const FileDescriptor keeps_it_open(open(device, O_RDWR | O_NOCTTY | O_CLOEXEC));
    QProcess process;
    // Runs in the child before the program starts and puts the terminal in place of the pipes. The
    // copies made by `dup2` do not close on exec, unlike the descriptor itself.
    process.setChildProcessModifier([descriptor = keeps_it_open.Get()] {
        for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
            dup2(descriptor, stream);
    });
    Start(process, "mail --user me@example.org");

    std::string screen;
    const auto await = [&](std::string_view words) {
        pollfd readable{.fd = terminal.Get(), .events = POLLIN};
        char next = 0;
        // Reads one byte at a time to stop right behind the awaited words. On a timeout it just
        // returns, and the comparison of the screen then fails.
        while (!screen.ends_with(words) && poll(&readable, 1, kPatienceMs) == 1 &&
               read(terminal.Get(), &next, 1) == 1)
            screen += next;
    };
    for (const auto& [question, answer] : {std::pair{"host: ", "smtp.test\n"}, {"password: ", "hunter2\n"}}) {
        // The answer waits for its question, because a password sent before the echo is off would
        // show on the screen.
        await(question);
        ASSERT_GT(write(terminal.Get(), answer, std::strlen(answer)), 0);
    }
    await("Stored");
    ASSERT_TRUE(process.waitForFinished(kPatienceMs));

    // The host is visible through the echo and the password is not. The terminal turns each line
    // end into "\r\n", and reading stopped at "Stored", so the rest of that line is absent.
    EXPECT_EQ(screen, "host: smtp.test\r\npassword: \r\nStored");
    EXPECT_EQ(StoredMail().value().password, "hunter2");
    termios mode{};
    tcgetattr(keeps_it_open.Get(), &mode);
    // The program must switch the echo on again, or the user's shell would go on without showing
    // what is typed.
    EXPECT_TRUE(mode.c_lflag & ECHO);
}

}  // namespace
}  // namespace keyfold
