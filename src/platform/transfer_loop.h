#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <curl/curl.h>

#include "platform/scheduler.h"

namespace keyfold {

/// One exchange with a server, in whatever protocol. Its operations run on the loop's thread.
class Transfer {
public:
    virtual ~Transfer() = default;

    /// Sets the protocol's options.
    virtual void Prepare(CURL* handle) = 0;
    /// Reads what is to be read from a handle whose exchange ran to its end.
    virtual void Conclude(CURL* /*handle*/) {}
    /// Learns more of why an exchange failed, before the reason is reported.
    virtual void ConcludeFailure(CURL* /*handle*/, CURLcode /*code*/) {}
};

struct FreeCurlList {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

/// A list of texts as libcurl takes it.
using CurlList = std::unique_ptr<curl_slist, FreeCurlList>;

[[nodiscard]] CurlList ToCurlList(const std::vector<std::string>& texts);

/// What HTTP and SMTP share: one thread that runs transfers side by side and keeps their connections, the
/// trusted authorities, and the time-outs. Neither libcurl nor the thread is started before the first
/// transfer.
class TransferLoop {
public:
    /// A transfer as a whole may take its time-out and one second more for each so many bytes that it sends
    /// or is to receive, by the size announced or, where none is, by the size received so far.
    static constexpr std::size_t kBytesPerSecondOfAllowance = 64 << 10;

    /// `ca_file`, unless empty, holds one more trusted authority beside those of the system.
    TransferLoop(Scheduler& scheduler, std::filesystem::path ca_file);
    /// Drops the transfers under way at once.
    ~TransferLoop();

    /// Gives the reason of the failure, or an empty text. `transfer` belongs to the loop's thread until then.
    /// `timeout` bounds connecting and each silence afterwards, on the scheduler's clock, and with the sizes
    /// the transfer as a whole.
    [[nodiscard]] Task<std::string> Run(std::string url, Duration timeout,
                                        std::shared_ptr<Transfer> transfer);

private:
    class Job;
    class Thread;

    void Watch(Job& job, Timer& watchdog);

    Scheduler& scheduler_;
    std::filesystem::path ca_file_;
    std::unique_ptr<Thread> thread_;
};

}  // namespace keyfold
