#include <fstream>

#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include "platform/files.h"
#include "tests/scene/fake_desktop.h"
#include "tests/support/temp_folder.h"

namespace keyfold {
namespace {

TEST(DesktopTest, OpensWebAddressesOnly) {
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
        EXPECT_EQ(desktop.opened.join(' ').toStdString(), expected);
    }
}

/// Sends what this process and its children write to standard error into a file, while it lives.
class ErrorCapture {
public:
    ErrorCapture() : saved_(dup(STDERR_FILENO)) {
        const int file = open((folder_ / "stderr").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        dup2(file, STDERR_FILENO);
        close(file);
    }
    ~ErrorCapture() { Stop(); }

    std::string Stop() {
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(std::exchange(saved_, -1));
        }
        return std::string(AsText(Files::Read(folder_ / "stderr")));
    }

private:
    TempFolder folder_;
    int saved_;
};

TEST(DesktopTest, WhatTheBrowserOpenerPrintsGoesToTheLogAndNotToStandardError) {
    const TempFolder programs;
    std::ofstream(programs / "xdg-open") << "#!/bin/sh\necho \"opening $1\"\necho 'no browser' >&2\n";
    std::filesystem::permissions(programs / "xdg-open", std::filesystem::perms::owner_all);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", programs.Path().c_str() + (":" + path));

    QStringList logged;
    SystemDesktop desktop;
    desktop.SetLog([&](const QString& line) { logged << line; });
    ErrorCapture errors;
    EXPECT_TRUE(desktop.OpenUrl("example.com"));
    for (const QDeadlineTimer deadline(10'000); logged.size() < 2 && !deadline.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(errors.Stop(), "");
    qputenv("PATH", path);
    EXPECT_THAT(logged, testing::UnorderedElementsAre("opening https://example.com", "no browser"));
}

TEST(DesktopTest, CopiedTextReachesTheClipboard) {
    SystemDesktop().CopyToClipboard("合言葉");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "合言葉");
}

}  // namespace
}  // namespace keyfold
