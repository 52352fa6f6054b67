#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QString>
#include <QUrl>

#include "platform/file_descriptor.h"

class QProcess;
class QSocketNotifier;

namespace keyfold {

/// What the program hands to the rest of the user's desktop. A service.
class Desktop {
public:
    virtual ~Desktop() = default;

    virtual void CopyToClipboard(const QString& text) = 0;

    /// Opens an http or https address in the browser; a bare host gets "https://". Anything else could start
    /// a program, and is refused. False when nothing was opened. `on_failed` is called later, from the event
    /// loop, when no browser could be started after all.
    bool OpenUrl(const QString& address, std::function<void()> on_failed = {});

private:
    virtual bool OpenInBrowser(const QUrl& url, std::function<void()> on_failed) = 0;
};

/// The real clipboard and browser. No shell is involved. What the system's opener of addresses, and the
/// browser that it starts, print goes to a log rather than to the program's own output, with every address
/// in it left out, since an address can hold what an entry keeps.
class SystemDesktop final : public Desktop {
public:
    /// Hears each line of that output, from the main thread's event loop.
    using Log = std::function<void(const QString& line)>;

    SystemDesktop();
    ~SystemDesktop() override;

    void CopyToClipboard(const QString& text) override;
    void SetLog(Log log) { log_ = std::move(log); }

private:
    bool OpenInBrowser(const QUrl& url, std::function<void()> on_failed) override;
    void ReadOutput();
    void WriteToLog(const QString& line) const;

    Log log_;
    /// The openers that have not ended yet. The browser that one starts may outlive it.
    std::vector<std::unique_ptr<QProcess>> openers_;
    /// The pipe that the started programs write into. Its writing end stays open here, so it never ends.
    FileDescriptor read_end_;
    FileDescriptor write_end_;
    std::unique_ptr<QSocketNotifier> reading_;
    QByteArray unfinished_line_;
};

}  // namespace keyfold
