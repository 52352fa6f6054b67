#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QHostAddress;
class QSocketNotifier;

namespace keyfold {

/// Resolves a host name in the background. Unlike Qt's own look-up, one that hangs never holds up the end of
/// the program. Destroying the object cancels the call.
class HostLookup {
public:
    /// Takes the addresses, best first; none when the name is unknown. It must not destroy the look-up.
    using Callback = std::function<void(const std::vector<QHostAddress>&)>;

    /// For a literal address, `done` is called at once.
    HostLookup(const std::string& host, Callback done);
    ~HostLookup();

private:
    struct Shared;

    std::shared_ptr<Shared> shared_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace keyfold
