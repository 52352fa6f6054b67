#pragma once

#include <memory>

#include <QProcess>

#include "tests/config/test_installation.h"

namespace keyfold {

struct VaultStores;

/// An empty home and a display of its own, in which to run the built program. The verbs throw when they fail.
class XSession {
public:
    static constexpr int kPatienceMs = 120'000;

    /// There is no display yet.
    XSession();
    ~XSession();

    /// Gives the display's name.
    QString StartDisplay(const QString& size = "1920x1080");
    /// Sets the home up with new sealing tables and this vault. Gives the vault file's content.
    Bytes Install(VaultStores vault) const;

    /// For the programs started from now on.
    void SetVariable(const QString& name, const QString& value) { environment_.insert(name, value); }
    /// The process is killed when the result goes.
    [[nodiscard]] std::unique_ptr<QProcess> Start(const QString& program,
                                                  const QStringList& arguments = {}) const;
    /// Gives what xdotool prints.
    QString Xdotool(const QStringList& arguments) const;
    /// Waits for the program's window and gives its number. Without a window manager nobody else would give
    /// it the keyboard.
    QString FocusWindow() const;

    TestInstallation installation;

private:
    TempFolder runtime_;
    QProcessEnvironment environment_ = QProcessEnvironment::systemEnvironment();
    QProcess display_;
};

}  // namespace keyfold
