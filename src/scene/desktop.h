#pragma once

#include <QString>
#include <QUrl>

namespace keyfold {

/// What the program hands to the rest of the user's desktop. A service.
class Desktop {
public:
    virtual ~Desktop() = default;

    virtual void CopyToClipboard(const QString& text) = 0;

    /// Opens an http or https address in the browser; a bare host gets "https://". Anything else could start
    /// a program, and is refused. False when nothing was opened.
    bool OpenUrl(const QString& address);

private:
    virtual bool OpenInBrowser(const QUrl& url) = 0;
};

/// The real clipboard and browser. No shell is involved.
class SystemDesktop final : public Desktop {
public:
    void CopyToClipboard(const QString& text) override;

private:
    bool OpenInBrowser(const QUrl& url) override;
};

}  // namespace keyfold
