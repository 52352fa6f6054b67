#pragma once

#include <QStringList>

#include "scene/desktop.h"

namespace keyfold {

/// Records what would have reached the clipboard and the browser. Provide it as a `Desktop`.
class FakeDesktop final : public Desktop {
public:
    void CopyToClipboard(const QString& text) override { copied.append(text); }

    QStringList copied;
    QStringList opened;
    /// The browser is started, but fails soon after.
    bool browser_fails = false;

private:
    bool OpenInBrowser(const QUrl& url, std::function<void()> on_failed) override {
        opened.append(url.toString());
        if (browser_fails && on_failed)
            on_failed();
        return true;
    }
};

}  // namespace keyfold
