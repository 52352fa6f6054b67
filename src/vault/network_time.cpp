/*
 * Keeps time as a base time plus what the scheduler's clock has counted since, so a change of the
 * device's date has no effect on its own. That pair is taken from the device first, and later from
 * the median answer of a synchronisation that asks the servers one after another.
 */
#include "vault/network_time.h"

#include <algorithm>

#include "platform/sntp.h"

namespace keyfold {

using std::chrono::floor;

NetworkTime::NetworkTime(Scheduler& scheduler, std::vector<std::string> servers)
    : scheduler_(scheduler), servers_(std::move(servers)) {
    FollowDevice();
}

Timestamp NetworkTime::Now() const {
    return base_time_ + floor<Ticks>(scheduler_.Now() - realtime_mark_);
}

void NetworkTime::Start() {
    FollowDevice();
    StartSync();
}

void NetworkTime::OnFocusChanged(bool focused) {
    if (focused)
        StartSync();
}

void NetworkTime::StartSync() {
    if (!IsRunning())
        sync_ = SyncAll();
}

int NetworkTime::CompareQueries(const NetworkTimeQuery& a, const NetworkTimeQuery& b) {
    // Answered against unanswered gives 0 - 1 = -1, so the answered one goes first; two unanswered
    // ones are equal.
    if (!a.IsAnswered() || !b.IsAnswered())
        return int{b.IsAnswered()} - int{a.IsAnswered()};
    // Answers arrive at different moments, so the arrival is subtracted before comparing: 100 s
    // arriving at 7 s equals 103 s arriving at 10 s, both 93 s.
    const Ticks lead = (a.time - floor<Ticks>(a.arrival)) - (b.time - floor<Ticks>(b.arrival));
    return static_cast<int>(std::clamp<Ticks::rep>(lead.count(), -1, 1));
}

void NetworkTime::FollowDevice() {
    base_time_ = floor<Ticks>(scheduler_.GetClock().Wall());
    realtime_mark_ = scheduler_.Now();
}

Task<> NetworkTime::SyncAll() {
    queries_.clear();
    for (int position = 0; position < std::ssize(servers_); ++position) {
        queries_.push_back({.index = position + 1});
        NetworkTimeQuery query = co_await QueryServer(position + 1, servers_[position]);
        // Replaces the entry pushed before the wait, which stood for this server as not yet done.
        queries_.back() = query;
    }
    if (std::ranges::none_of(queries_, &NetworkTimeQuery::IsAnswered))
        co_return;

    std::erase_if(queries_, [](const NetworkTimeQuery& query) { return !query.IsAnswered(); });
    std::ranges::sort(queries_, [](const auto& a, const auto& b) { return CompareQueries(a, b) < 0; });
    // With an even count this is the later of the middle two: index 2 of 4.
    const NetworkTimeQuery& median = queries_[queries_.size() / 2];
    base_time_ = median.time;
    realtime_mark_ = median.arrival;
}

Task<NetworkTimeQuery> NetworkTime::QueryServer(int index, std::string host) {
    const auto time = co_await Sntp::Query(scheduler_, std::move(host));
    co_return NetworkTimeQuery{
        .index = index,
        .time = time.value_or(std::chrono::sys_seconds()),
        .arrival = scheduler_.Now(),
        .done = true,
        .failed = !time,
    };
}

}  // namespace keyfold
