#pragma once

#include <QTimer>

#include "platform/scheduler.h"

namespace keyfold {

/// The scheduler of the running program: timers fire as real time passes.
class RealScheduler final : public Scheduler {
public:
    explicit RealScheduler(const SystemClock& clock);

private:
    void Rearm() override;

    QTimer timer_;
};

}  // namespace keyfold
