#include "vault/network_time.h"

namespace keyfold {

NetworkTime::NetworkTime(Scheduler& scheduler)
    : scheduler_(scheduler),
      base_time_(std::chrono::floor<Ticks>(scheduler.GetClock().Wall())),
      realtime_mark_(scheduler.Now()) {}

Timestamp NetworkTime::Now() const {
    return base_time_ + std::chrono::floor<Ticks>(scheduler_.Now() - realtime_mark_);
}

}  // namespace keyfold
