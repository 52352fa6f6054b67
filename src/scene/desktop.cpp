/*
 * Checks that an address is one for a browser and hands it over. On Linux it runs xdg-open itself,
 * passes its output through a pipe to the log and learns of a failure from its exit code. If there
 * is no pipe or the program does not start, and on other systems, QDesktopServices opens the
 * address instead. The failure callback serves only an xdg-open that started and then ended badly;
 * the return value tells of earlier failures.
 */
#include "scene/desktop.h"

#include <algorithm>
#include <array>

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSocketNotifier>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace keyfold {

bool Desktop::OpenUrl(const QString& address, std::function<void()> on_failed) {
    // In "host:8080/path" the colon is that of a port.
    const QRegularExpression scheme(R"(^[A-Za-z][A-Za-z0-9+.-]*:(?!\d+([/?#]|$)))");
    const QString trimmed = address.trimmed();
    const QUrl url(trimmed.contains(scheme) ? trimmed : "https://" + trimmed);
    const bool is_web = url.scheme() == "http" || url.scheme() == "https";
    return is_web && url.isValid() && !url.host().isEmpty() && OpenInBrowser(url, std::move(on_failed));
}

#ifdef Q_OS_LINUX

SystemDesktop::SystemDesktop() {
    std::array<int, 2> ends{};
    // Without blocking, ReadOutput can drain the pipe until it is empty and return to the event
    // loop. On failure the write end stays unset, which OpenInBrowser takes as the sign to use
    // Qt's way.
    if (pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    read_end_ = FileDescriptor(ends[0]);
    write_end_ = FileDescriptor(ends[1]);
    reading_ = std::make_unique<QSocketNotifier>(read_end_.Get(), QSocketNotifier::Read);
    QObject::connect(reading_.get(), &QSocketNotifier::activated, [this] { ReadOutput(); });
}

SystemDesktop::~SystemDesktop() {
    // An opener that still waits for its browser is ended, which the browser outlives; that is no failure.
    for (const std::unique_ptr<QProcess>& opener : openers_) {
        // Disconnecting comes first: the kill would otherwise run the finish handler, which
        // reports a failure and erases from the list that this loop walks.
        opener->disconnect();
        opener->kill();
        opener->waitForFinished();
    }
}

bool SystemDesktop::OpenInBrowser(const QUrl& url, std::function<void()> on_failed) {
    if (!write_end_)
        return QDesktopServices::openUrl(url);
    auto opener = std::make_unique<QProcess>();
    opener->setProgram("xdg-open");
    opener->setArguments({url.toString(QUrl::FullyEncoded)});
    opener->setStandardInputFile(QProcess::nullDevice());
    // The started program opens this before it replaces itself, while it still holds our descriptors.
    const QString pipe = QString("/proc/self/fd/%1").arg(write_end_.Get());
    opener->setStandardOutputFile(pipe, QIODevice::Append);
    opener->setStandardErrorFile(pipe, QIODevice::Append);
    // Ownership moves into the list below, so the handler finds its entry by this plain pointer.
    QProcess* started = opener.get();
    const auto on_finished = [this, started, on_failed = std::move(on_failed)](int code,
                                                                               QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0) {
            WriteToLog(QString("xdg-open ended with code %1; no browser took the address").arg(code));
            if (on_failed)
                on_failed();
        }
        const auto found = std::ranges::find(openers_, started, &std::unique_ptr<QProcess>::get);
        if (found != openers_.end()) {
            // Not at once: the process is still reporting.
            found->release()->deleteLater();
            // The entry has given up its pointer by now, so erasing it destroys no process.
            openers_.erase(found);
        }
    };
    QObject::connect(started, &QProcess::finished, started, on_finished);
    started->start();
    // A program that never started emits no finished signal, so the callback stays unused and the
    // opener is destroyed on return.
    if (!started->waitForStarted())
        return QDesktopServices::openUrl(url);
    openers_.push_back(std::move(opener));
    // This says that xdg-open started, not that a browser took the address.
    return true;
}

void SystemDesktop::WriteToLog(const QString& line) const {
    // The match stops at spaces, quotes and angle brackets, so the message around an address stays
    // readable.
    static const QRegularExpression address_pattern(R"([A-Za-z][A-Za-z0-9+.-]*://[^\s'"<>]*)");
    if (log_ && !line.isEmpty())
        log_(QString(line).replace(address_pattern, "<address>"));
}

void SystemDesktop::ReadOutput() {
    std::array<char, 4096> buffer{};
    ssize_t count = 0;
    // On an empty pipe, read fails instead of waiting, which ends the loop.
    while ((count = read(read_end_.Get(), buffer.data(), buffer.size())) > 0)
        unfinished_line_.append(buffer.data(), count);
    qsizetype end = 0;
    // A read may end inside a line or even inside a UTF-8 character, so only whole lines are
    // decoded: "ab\ncd" logs "ab" and keeps "cd" for the next call.
    while ((end = unfinished_line_.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(unfinished_line_.first(end)).trimmed();
        unfinished_line_.remove(0, end + 1);
        WriteToLog(line);
    }
}

#else

SystemDesktop::SystemDesktop() = default;
SystemDesktop::~SystemDesktop() = default;

// The callback is not kept here; a failure shows only in the return value.
bool SystemDesktop::OpenInBrowser(const QUrl& url, std::function<void()> /*on_failed*/) {
    return QDesktopServices::openUrl(url);
}

void SystemDesktop::ReadOutput() {}

#endif

void SystemDesktop::CopyToClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

}  // namespace keyfold
