/*
 * Sets up a private environment for the built program, starts an X server in memory for it and
 * drives its window through xdotool. The environment is collected in one member and copied into a
 * process when that process starts. StartDisplay therefore has to run before a program that needs
 * a screen, and a later change does not reach a running one. Install writes the vault that such a
 * program finds in the home.
 */
#include "tests/app/x_session.h"

#include "config/sealing_file.h"
#include "sealing/sealed_blob.h"
#include "tests/support/fixtures.h"
#include "vault/format/vault_format.h"

namespace keyfold {

XSession::XSession() {
    // These come from the caller's own session and would otherwise be inherited. DISPLAY stays
    // unset until StartDisplay gives it a value.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "KEYFOLD_CONFIG"})
        environment_.remove(name);
    environment_.insert("LC_ALL", "C.UTF-8");
    environment_.insert("XDG_CONFIG_HOME", (installation.home / "config").c_str());
    environment_.insert("XDG_DATA_HOME", (installation.home / "data").c_str());
    environment_.insert("XDG_RUNTIME_DIR", runtime_.Path().c_str());

    // A sanitizer in the program is to report on our code, not on the libraries, which it cannot see into.
    const QString leaks = SourcePath("tests/app/foreign_leaks.txt").c_str();
    environment_.insert("LSAN_OPTIONS", "print_suppressions=0:suppressions='" + leaks + "'");
    environment_.insert("TSAN_OPTIONS", "ignore_noninstrumented_modules=1");
}

XSession::~XSession() {
    display_.terminate();
    display_.waitForFinished();
}

QString XSession::StartDisplay(const QString& size) {
    // With `-displayfd 1` the server picks a free number itself and prints it to its standard
    // output once it is ready, so sessions can run side by side. `-noreset` keeps it from
    // resetting when its last client leaves.
    display_.start("Xvfb", {"-displayfd", "1", "-noreset", "-screen", "0", size + "x24"});
    while (!display_.canReadLine()) {
        if (!display_.waitForReadyRead(kPatienceMs))
            throw std::runtime_error("Xvfb did not start: " + display_.readAllStandardError().toStdString());
    }
    // The server prints just the number and a line end, so "99\n" becomes ":99".
    QString name = ":" + display_.readLine().trimmed();
    environment_.insert("DISPLAY", name);
    return name;
}

Bytes XSession::Install(VaultStores vault) const {
    SealingFile::Initialise(installation.paths);
    SealedBlob sealer(SealingFile::Load(installation.paths));
    sealer.ShuffleOrder();
    Bytes file = VaultFormat::BuildSaveBlob(std::move(vault), sealer).blob;
    TestInstallation::Write(installation.paths.vault_file, AsText(file));
    return file;
}

std::unique_ptr<QProcess> XSession::Start(const QString& program, const QStringList& arguments) const {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment_);
    process->start(program, arguments);
    return process;
}

QString XSession::Xdotool(const QStringList& arguments) const {
    const auto tool = Start("xdotool", arguments);
    if (!tool->waitForFinished(kPatienceMs))
        throw std::runtime_error("xdotool did not end: " + arguments.join(' ').toStdString());
    return tool->readAllStandardOutput().trimmed();
}

QString XSession::FocusWindow() const {
    // `--sync` makes the search wait for a window to appear, and the time limit in Xdotool bounds
    // that wait.
    QString window = Xdotool({"search", "--sync", "--onlyvisible", "--name", "^Keyfold$"});
    Xdotool({"windowfocus", "--sync", window});
    return window;
}

}  // namespace keyfold
