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

private:
    bool OpenInBrowser(const QUrl& url) override {
        opened.append(url.toString());
        return true;
    }
};

}  // namespace keyfold
