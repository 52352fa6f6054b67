#include "platform/host_lookup.h"

#include <mutex>
#include <thread>

#include <QHostAddress>
#include <QSocketNotifier>
#include <netdb.h>
#include <sys/eventfd.h>

#include "platform/file_descriptor.h"

namespace keyfold {

/// All that the thread touches, since it may outlive everything else.
struct HostLookup::Shared {
    FileDescriptor finished{eventfd(0, EFD_CLOEXEC)};
    std::mutex mutex;
    std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> found{nullptr, freeaddrinfo};

    void Resolve(const std::string& host) {
        const addrinfo hints{.ai_socktype = SOCK_DGRAM};
        addrinfo* list = nullptr;
        if (getaddrinfo(host.c_str(), nullptr, &hints, &list) == 0) {
            const std::scoped_lock lock(mutex);
            found.reset(list);
        }
        eventfd_write(finished.Get(), 1);
    }

    std::vector<QHostAddress> Addresses() {
        const std::scoped_lock lock(mutex);
        std::vector<QHostAddress> addresses;
        for (const addrinfo* item = found.get(); item != nullptr; item = item->ai_next)
            addresses.emplace_back(item->ai_addr);
        return addresses;
    }
};

HostLookup::HostLookup(const std::string& host, Callback done) {
    if (const QHostAddress literal(QString::fromStdString(host)); !literal.isNull()) {
        done({literal});
        return;
    }
    shared_ = std::make_shared<Shared>();
    notifier_ = std::make_unique<QSocketNotifier>(shared_->finished.Get(), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this, done = std::move(done)] {
        notifier_->setEnabled(false);
        done(shared_->Addresses());
    });
    std::thread([shared = shared_, host] { shared->Resolve(host); }).detach();
}

HostLookup::~HostLookup() = default;

}  // namespace keyfold
