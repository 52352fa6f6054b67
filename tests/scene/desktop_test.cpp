#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include "tests/scene/fake_desktop.h"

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

TEST(DesktopTest, CopiedTextReachesTheClipboard) {
    SystemDesktop().CopyToClipboard("合言葉");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "合言葉");
}

}  // namespace
}  // namespace keyfold
