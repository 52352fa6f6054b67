/*
 * Checks which addresses may go to the browser, what becomes of the output of the program that
 * opens it, and that copied text reaches the clipboard. The address rules run against a fake that
 * records URLs. The opener tests put a script named xdg-open first on the path, let the real
 * desktop start it and process Qt events until output and exit have been reported.
 */
#include <fstream>

#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include "tests/scene/fake_desktop.h"
#include "tests/support/fixtures.h"
#include "tests/support/temp_folder.h"

namespace keyfold {
namespace {

TEST(DesktopTest, OpensWebAddressesOnly) {
    // An empty expectation means that the address is refused. Otherwise it is the URL to be
    // opened: without a scheme it gets https, so "router:8443/admin" counts as host and port and
    // not as a scheme called router.
    const std::pair<const char*, const char*> cases[] = {
        {"http://example.com/a?b=c", "http://example.com/a?b=c"},
        {"HTTPS://example.com", "https://example.com"},
        {" example.com/login\n", "https://example.com/login"},
        {"router:8443/admin", "https://router:8443/admin"},
        {"", ""},
        {"/usr/bin/xterm", ""},
        {"file:///usr/bin/xterm", ""},
        {"file://host/share", ""},
        {"javascript:alert(1)", ""},
        {"mailto:a@example.com", ""},
        {"ask the bank", ""},
    };
    for (const auto& [address, expected] : cases) {
        FakeDesktop desktop;
        EXPECT_EQ(desktop.OpenUrl(address), *expected != '\0') << address;
        // An empty list joins to an empty text, so this also proves that nothing was opened for a
        // refused address.
        EXPECT_EQ(desktop.opened.join(' ').toStdString(), expected);
    }
}

/// Sends what this process and its children write to standard error into a file, while it lives.
class ErrorCapture {
public:
    ErrorCapture() : saved_(dup(STDERR_FILENO)) {
        const int file = open((folder_ / "stderr").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        // The duplicate does not inherit O_CLOEXEC, so child processes write to the file as well,
        // while the original descriptor can be closed.
        dup2(file, STDERR_FILENO);
        close(file);
    }
    ~ErrorCapture() { Stop(); }

    // Restores standard error and returns all that was captured. The -1 in saved_ marks it as
    // restored, so the destructor can call this again without closing anything twice.
    std::string Stop() {
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(std::exchange(saved_, -1));
        }
        return std::string(AsText(ReadBytes(folder_ / "stderr")));
    }

private:
    TempFolder folder_;
    int saved_;
};

/// Puts a browser opener of this script's making first on the path, while it lives.
class FakeOpener {
public:
    explicit FakeOpener(const std::string& script) : path_(qgetenv("PATH")) {
        std::ofstream(programs_ / "xdg-open") << "#!/bin/sh\n" << script;
        std::filesystem::permissions(programs_ / "xdg-open", std::filesystem::perms::owner_all);
        // The old path stays behind the folder, so the script is found first while it can still
        // use the usual programs.
        qputenv("PATH", programs_.Path().c_str() + (":" + path_));
    }
    ~FakeOpener() { qputenv("PATH", path_); }

private:
    TempFolder programs_;
    QByteArray path_;
};

// Gives up silently after ten seconds; the expectations that follow the call then report what is
// missing.
void WaitFor(const std::function<bool()>& condition) {
    for (const QDeadlineTimer deadline(10'000); !condition() && !deadline.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

TEST(DesktopTest, WhatTheBrowserOpenerPrintsGoesToTheLogWithoutTheAddress) {
    const FakeOpener opener("echo \"opening $1\"\necho 'no browser' >&2\n");
    QStringList logged;
    int failures = 0;
    SystemDesktop desktop;
    desktop.SetLog([&](const QString& line) { logged << line; });
    ErrorCapture errors;
    EXPECT_TRUE(desktop.OpenUrl("example.com/login?user=kim", [&] { ++failures; }));
    WaitFor([&] { return logged.size() >= 2; });
    // The script wrote one line to standard error, and it must turn up in the log instead of here.
    EXPECT_EQ(errors.Stop(), "");
    // Output and errors are separate streams, so the order of their lines is not fixed.
    EXPECT_THAT(logged, testing::UnorderedElementsAre("opening <address>", "no browser"));
    EXPECT_EQ(failures, 0);
}

TEST(DesktopTest, AnOpenerThatFailsIsReportedAndNamedInTheLog) {
    const FakeOpener opener("echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
    QStringList logged;
    int failures = 0;
    SystemDesktop desktop;
    desktop.SetLog([&](const QString& line) { logged << line; });
    EXPECT_TRUE(desktop.OpenUrl("https://example.com/reset?token=s3cret", [&] { ++failures; }));
    // Waits for the failure and both lines, the script's own and the one with the exit code, as
    // they may come in either order.
    WaitFor([&] { return failures > 0 && logged.size() >= 2; });
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(std::ranges::any_of(logged, [](const QString& line) { return line.contains("code 3"); }))
        << logged.join('\n').toStdString();
    // The script printed the address in full, so its host and token must have been taken out
    // before logging.
    for (const QString& line : logged)
        EXPECT_FALSE(line.contains("example") || line.contains("s3cret")) << line.toStdString();
}

TEST(DesktopTest, CopiedTextReachesTheClipboard) {
    // The desktop is a temporary and gone before the clipboard is read, so the text must outlast
    // it.
    SystemDesktop().CopyToClipboard("合言葉");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "合言葉");
}

}  // namespace
}  // namespace keyfold
