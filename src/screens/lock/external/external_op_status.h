#pragma once

#include <optional>

#include "platform/promise.h"

namespace keyfold {

enum class ExternalStatus { Pending = -99, Failed = -1, NoResult = 0, Succeeded = 1 };

/// An unlock that the platform performs, as with a fingerprint. The desktop offers none, so here it ends at
/// once without a result.
class ExternalOpStatus {
public:
    static constexpr bool kAvailable = false;

    explicit ExternalOpStatus(Scheduler& scheduler) : scheduler_(scheduler) {}
    virtual ~ExternalOpStatus() = default;

    virtual void Start() { Set(ExternalStatus::NoResult); }
    [[nodiscard]] ExternalStatus Get() const { return status_; }
    /// The status in which the operation under way ends, never `Pending`.
    [[nodiscard]] Task<ExternalStatus> Ended() {
        if (status_ != ExternalStatus::Pending)
            co_return status_;
        co_return co_await ending_->GetTask();
    }
    /// For a platform's operation to say how it stands.
    void Set(ExternalStatus status) {
        status_ = status;
        if (status != ExternalStatus::Pending) {
            if (ending_)
                ending_->Resolve(status);
            ending_.reset();
        } else if (!ending_) {
            ending_.emplace(scheduler_);
        }
    }

private:
    Scheduler& scheduler_;
    ExternalStatus status_ = ExternalStatus::NoResult;
    std::optional<Promise<ExternalStatus>> ending_;
};

}  // namespace keyfold
