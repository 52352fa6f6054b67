/*
 * Reserves a loopback port, runs a program in a temporary folder, and learns by connecting to the
 * port whether it is up. `Launch` first ends an earlier child; `Start` is `Launch` and a wait for
 * the port, and `Stop` kills the child's process group and waits for the port to fall silent. The
 * output file is appended to, so it keeps the text of earlier runs.
 */
#include "tests/support/peer_process.h"

#include <csignal>
#include <stdexcept>
#include <thread>

#include <QDeadlineTimer>
#include <QProcess>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>

#include "platform/clock.h"
#include "tests/support/fixtures.h"

namespace keyfold {
namespace {

constexpr auto kPatience = 60s;
constexpr int kProbeMilliseconds = 5;
constexpr const char* kOutputFile = "output.log";

sockaddr_in Loopback(int port) {
    return {.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

// Closed on exec, so that a child does not inherit the descriptor.
FileDescriptor NewSocket() {
    return FileDescriptor(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
}

}  // namespace

// A socket that is bound but does not listen keeps the kernel from giving the port away, yet lets a server
// that asks for it by number listen on it.
PeerProcess::PeerProcess() : reservation_(NewSocket()) {
    const int on = 1;
    // Port 0 makes the kernel choose a free one, which `getsockname` then reports. The reuse
    // option must be on here as well as in the server, or the server could not bind the same
    // number.
    sockaddr_in address = Loopback(0);
    socklen_t size = sizeof address;
    if (::bind(reservation_.Get(), reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::setsockopt(reservation_.Get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
        ::getsockname(reservation_.Get(), reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot reserve a port");
    port_ = ntohs(address.sin_port);
}

PeerProcess::~PeerProcess() {
    Stop();
}

void PeerProcess::Launch(const std::string& program, const std::vector<std::string>& arguments) {
    Stop();
    QStringList argument_list;
    for (const std::string& argument : arguments)
        argument_list.append(QString::fromStdString(argument));

    process_ = std::make_unique<QProcess>();
    process_->setWorkingDirectory(QString::fromStdString(Folder()));
    process_->setProcessChannelMode(QProcess::MergedChannels);
    process_->setStandardOutputFile(QString::fromStdString(folder_ / kOutputFile), QIODevice::Append);
    // Runs in the child before the program does. The new session also gives the child a process
    // group whose number is its process id, on which `Stop` relies. The death signal comes when
    // the thread that started the child ends, not just the whole process.
    process_->setChildProcessModifier([] {
        // Some servers signal their whole process group when they stop.
        ::setsid();
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    });
    process_->start(QString::fromStdString(program), argument_list);
    if (!process_->waitForStarted())
        throw std::runtime_error("cannot run " + program);
}

void PeerProcess::Start(const std::string& program, const std::vector<std::string>& arguments) {
    Launch(program, arguments);
    const QDeadlineTimer deadline(kPatience);
    while (!IsListening()) {
        // The wait is also the pause between two probes. It returns early when the child ends, so
        // a server that dies at its start is reported at once and not after the full patience.
        if (process_->waitForFinished(kProbeMilliseconds) || deadline.hasExpired())
            throw std::runtime_error(program + " does not listen:\n" + Output());
    }
}

bool PeerProcess::EndsWell() {
    return process_->waitForFinished(kPatience / 1ms) && process_->exitStatus() == QProcess::NormalExit &&
           process_->exitCode() == 0;
}

void PeerProcess::Stop() {
    // The process id is 0 when nothing runs, and a kill with 0 would hit the test's own process
    // group. The negative number below addresses the child's whole group.
    if (process_ && process_->processId() > 0) {
        ::kill(-static_cast<pid_t>(process_->processId()), SIGKILL);
        process_->waitForFinished();
        // The server's own children may hold the port a moment longer.
        for (const QDeadlineTimer deadline(kPatience); IsListening() && !deadline.hasExpired();)
            std::this_thread::yield();
    }
    process_.reset();
}

std::string PeerProcess::Output() const {
    return ReadText(folder_ / kOutputFile);
}

bool PeerProcess::IsListening() const {
    const sockaddr_in address = Loopback(port_);
    // The temporary socket closes at the end of this statement, so a successful probe is a
    // connection that the server sees open and drop.
    return ::connect(NewSocket().Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

}  // namespace keyfold
