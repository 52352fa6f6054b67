#include "app/process.h"

#include <atomic>
#include <csignal>

#include <QThreadPool>
#include <fcntl.h>
#include <malloc.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/resource.h>

#include "platform/files.h"

namespace keyfold {
namespace {

constexpr int kOwnMappingFrom = 1 << 20;
constexpr int kDrawingThreads = 4;

/// A signal handler takes no argument but the signal.
std::atomic<int> termination_event = -1;

void OnTermination(int /*signal*/) {
    const int error = errno;
    eventfd_write(termination_event, 1);
    errno = error;
}

void Handle(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

}  // namespace

void Process::Prepare() {
    // The limit alone does not stop a core that is piped to a crash collector.
    const rlimit none{};
    setrlimit(RLIMIT_CORE, &none);
    prctl(PR_SET_DUMPABLE, 0);

    // A browser that we start would inherit an ignored signal, but not a handler.
    Handle(SIGPIPE, [](int) {});

#ifdef __GLIBC__
    // Otherwise each worker keeps a heap as large as the vault that it last handled.
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
#endif

    // Drawing splits each large fill among the threads of this pool. A few serve it as well as one for each
    // core, and a pool of a few has them all from the first frames, instead of adding one whenever a fill
    // finds the others still busy, through all of a long session.
    QThreadPool::globalInstance()->setMaxThreadCount(kDrawingThreads);
}

std::optional<FileDescriptor> Process::ClaimFolder(const std::filesystem::path& folder) {
    Files::CreateFolder(folder);
    FileDescriptor claim(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (claim && flock(claim.Get(), LOCK_EX | LOCK_NB) == 0)
        return claim;
    if (errno == EWOULDBLOCK)
        return std::nullopt;
    throw std::filesystem::filesystem_error("cannot lock", folder, {errno, std::generic_category()});
}

bool Process::HasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

TerminationListener::TerminationListener(std::function<void()> on_signal)
    : event_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), notifier_(event_.Get(), QSocketNotifier::Read) {
    QObject::connect(&notifier_, &QSocketNotifier::activated, [this, on_signal = std::move(on_signal)] {
        if (eventfd_t count = 0; eventfd_read(event_.Get(), &count) == 0)
            on_signal();
    });
    termination_event = event_.Get();
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        Handle(signal, OnTermination);
}

TerminationListener::~TerminationListener() {
    termination_event = -1;
}

}  // namespace keyfold
