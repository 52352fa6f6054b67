#include "scene/desktop.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QRegularExpression>

namespace keyfold {

bool Desktop::OpenUrl(const QString& address) {
    // In "host:8080/path" the colon is that of a port.
    const QRegularExpression scheme(R"(^[A-Za-z][A-Za-z0-9+.-]*:(?!\d+([/?#]|$)))");
    const QString trimmed = address.trimmed();
    const QUrl url(trimmed.contains(scheme) ? trimmed : "https://" + trimmed);
    const bool is_web = url.scheme() == "http" || url.scheme() == "https";
    return is_web && url.isValid() && !url.host().isEmpty() && OpenInBrowser(url);
}

void SystemDesktop::CopyToClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

bool SystemDesktop::OpenInBrowser(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

}  // namespace keyfold
