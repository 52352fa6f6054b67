#pragma once

#include <string>
#include <vector>

#include "platform/scheduler.h"
#include "vault/timestamp.h"

namespace keyfold {

/// What one server said in one synchronisation.
struct NetworkTimeQuery {
    /// The server's position, counted from 1.
    int index = 0;
    Timestamp time;
    /// What the scheduler's clock read when `time` arrived.
    Duration arrival{};
    bool done = false;
    bool failed = false;

    [[nodiscard]] bool IsAnswered() const { return done && !failed; }
};

/// The clock behind every time that the vault stores. Changing the device's date does not move it; the median
/// answer of the time servers does. For the main thread only.
class NetworkTime {
public:
    /// Begins at the device's date and time. `servers` are as `Sntp::Query` takes them; with none, nothing is
    /// ever sent.
    explicit NetworkTime(Scheduler& scheduler, std::vector<std::string> servers = {});

    [[nodiscard]] Timestamp Now() const;

    /// Takes the device's date and time anew and starts the first synchronisation.
    void Start();
    void OnFocusChanged(bool focused);
    /// Does nothing while a synchronisation is under way. One without any answer leaves the clock as it was.
    void StartSync();
    [[nodiscard]] bool IsRunning() const { return sync_ && !sync_->IsDone(); }
    /// The queries of the latest synchronisation, one per server, in the order they were asked while it runs.
    /// Once it has ended with an answer, only the answered ones remain, sorted by `CompareQueries`.
    [[nodiscard]] const std::vector<NetworkTimeQuery>& Queries() const { return queries_; }

    /// Negative, zero or positive: which server's clock is ahead. A query without an answer sorts last.
    [[nodiscard]] static int CompareQueries(const NetworkTimeQuery& a, const NetworkTimeQuery& b);

private:
    void FollowDevice();
    Task<> SyncAll();
    Task<NetworkTimeQuery> QueryServer(int index, std::string host);

    Scheduler& scheduler_;
    std::vector<std::string> servers_;
    /// The time at which the scheduler's clock read `realtime_mark_`.
    Timestamp base_time_;
    Duration realtime_mark_{};
    std::vector<NetworkTimeQuery> queries_;
    std::optional<Task<>> sync_;
};

}  // namespace keyfold
